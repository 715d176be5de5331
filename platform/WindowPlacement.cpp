#include "platform/WindowPlacement.h"

#include <QStyle>
#include <QWidget>

#include "platform/WorkArea.h"
#include "platform/Wnd.h"

namespace platform {

namespace {

// The border a window manager is taken to draw around a window it has not
// framed yet (its edges and the grip at its foot).
constexpr int kAssumedBorder = 6;

// The room the window manager's frame takes around the client area. Until
// the window has been shown the frame is unknown, and a title bar's height
// and a border are kept free around it.
QMargins FrameMargins(const QWidget& widget)
{
    const QRect frame = widget.frameGeometry();
    const QRect client = widget.geometry();
    if (frame != client)
        return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                frame.bottom() - client.bottom()};
    const int title = widget.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &widget);
    return {kAssumedBorder, title + kAssumedBorder, kAssumedBorder, kAssumedBorder};
}

// A client rectangle whose frame lies inside the work area, so no part of
// the window (the transport bar at its foot least of all) is out of sight
// however large it was stored or made.
QRect FitClientRect(const QWidget& widget, const QRect& client)
{
    const Rect area = GetWorkArea();
    if (area.IsEmpty())
        return client;
    const QMargins frame = FrameMargins(widget);
    const Rect room{area.left + frame.left(), area.top + frame.top(), area.right - frame.right(),
                    area.bottom - frame.bottom()};
    const Rect fitted = FitRectToArea({client.left(), client.top(), client.left() + client.width(),
                                       client.top() + client.height()},
                                      room);
    return {fitted.left, fitted.top, fitted.Width(), fitted.Height()};
}

void FitToWorkArea(QWidget& widget)
{
    if (!widget.isWindow() || widget.isMaximized() || widget.isMinimized() || widget.isFullScreen())
        return;
    const QRect fitted = FitClientRect(widget, widget.geometry());
    if (fitted != widget.geometry())
        widget.setGeometry(fitted);
}

} // namespace

void ShowWindowCommand(CWnd& window, int showCommand)
{
    QWidget* widget = window.GetSafeHwnd();
    if (!widget)
        return;
    if (showCommand != SW_HIDE)
        FitToWorkArea(*widget);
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
    widget->setGeometry(FitClientRect(*widget, {normal.left, normal.top, normal.Width(), normal.Height()}));
    ShowWindowCommand(window, int(placement.showCmd));
    return true;
}

} // namespace platform
