#include "platform/ChildFrameWidget.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPixmap>

#include "platform/DispatchScope.h"
#include "platform/WindowEvents.h"

namespace platform {

ChildFrameWidget::ChildFrameWidget()
{
    // The window's object decides when the window goes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The program has no document icon: an empty one keeps the toolkit's own
    // logo out of the title bar.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    setWindowIcon(QIcon(blank));
}

void ChildFrameWidget::closeEvent(QCloseEvent* event)
{
    event->ignore();
    DispatchScope dispatching;
    if (CWnd* owner = CWnd::FromHandle(this))
        WindowEvents::Close(*owner);
}

} // namespace platform
