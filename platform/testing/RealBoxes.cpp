/*
 * A zero-interval timer looks for a visible modal message box whenever an event loop turns, the
 * box's own included, then counts it, passes it to the callback and closes it with OK.
 */
#include "platform/testing/RealBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace platform::testing {

RealBoxes::RealBoxes(std::function<void(QMessageBox&)> look)
    : look(std::move(look)), timer(std::make_unique<QTimer>()), realSink(SetMessageBoxSink, {})
{
    QObject::connect(timer.get(), &QTimer::timeout, [this] { Watch(); });
    timer->start(0);
}

RealBoxes::~RealBoxes() = default;

void RealBoxes::Watch()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    ++seen;
    // The box is still open here, so the callback can read its text and buttons.
    look(*box);
    box->done(QMessageBox::Ok);
}

} // namespace platform::testing
