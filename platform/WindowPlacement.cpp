#include "platform/WindowPlacement.h"

#include <QWidget>

#include "platform/Wnd.h"

namespace platform {

void ShowWindowCommand(CWnd& window, int showCommand)
{
    QWidget* widget = window.GetSafeHwnd();
    if (!widget)
        return;
    switch (showCommand) {
    case SW_HIDE: widget->hide(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: widget->showMinimized(); break;
    case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: widget->showNormal(); break;
    default: widget->show(); break;
    }
}

bool GetWindowPlacement(const CWnd& window, WindowPlacement* placement)
{
    const QWidget* widget = window.GetSafeHwnd();
    if (!widget || !widget->isWindow())
        return false;
    const QRect normal = widget->normalGeometry().isValid() ? widget->normalGeometry() : widget->geometry();
    placement->flags = widget->isMaximized() ? WPF_RESTORETOMAXIMIZED : 0;
    placement->showCmd = widget->isMinimized() ? SW_SHOWMINIMIZED
                         : widget->isMaximized() ? SW_SHOWMAXIMIZED
                                                 : SW_SHOWNORMAL;
    placement->minPosition = {-1, -1};
    placement->maxPosition = {-1, -1};
    placement->normalPosition = {normal.left(), normal.top(), normal.left() + normal.width(),
                                 normal.top() + normal.height()};
    return true;
}

bool SetWindowPlacement(CWnd& window, const WindowPlacement& placement)
{
    QWidget* widget = window.GetSafeHwnd();
    if (!widget || !widget->isWindow() || placement.normalPosition.IsEmpty())
        return false;
    const Rect& normal = placement.normalPosition;
    widget->setGeometry(normal.left, normal.top, normal.Width(), normal.Height());
    ShowWindowCommand(window, int(placement.showCmd));
    return true;
}

} // namespace platform
