/*
 * Passes range and position to the QScrollBar behind the window, with its signals blocked during
 * changes made by the program. Without such a bar the setters change nothing and positions read as
 * 0.
 */
#include "platform/ScrollBar.h"

#include <QScrollBar>
#include <QSignalBlocker>

namespace platform {

namespace {

QScrollBar* BarOf(const CWnd& window)
{
    return qobject_cast<QScrollBar*>(window.GetSafeHwnd());
}

} // namespace

void CScrollBar::SetScrollRange(int minimum, int maximum, bool)
{
    if (QScrollBar* bar = BarOf(*this)) {
        // A new range can clamp the value and emit valueChanged, which listeners could take for
        // scrolling by the user.
        const QSignalBlocker quiet(bar);
        bar->setRange(minimum, maximum);
    }
}

int CScrollBar::SetScrollPos(int position, bool)
{
    QScrollBar* bar = BarOf(*this);
    if (!bar)
        return 0;
    const QSignalBlocker quiet(bar);
    // Has to be read before setValue replaces it.
    const int before = bar->value();
    bar->setValue(position);
    return before;
}

int CScrollBar::GetScrollPos() const
{
    const QScrollBar* bar = BarOf(*this);
    return bar ? bar->value() : 0;
}

} // namespace platform
