/*
 * Reports the mouse entering and leaving a Qt button to its toolbar through one callback, until
 * the toolbar disowns the button.
 */
#include "platform/ToolBarButton.h"

namespace platform {

ToolBarButton::ToolBarButton(QWidget* toolbar, const QString& name, std::function<void(bool hot)> onHot)
    : QAbstractButton(toolbar), onHot(std::move(onHot))
{
    setFocusPolicy(Qt::NoFocus);
    setText(name);
    setToolTip(name);
    setAccessibleName(name);
}

void ToolBarButton::Disown()
{
    onHot = nullptr;
    // Also cuts the button's signals, clicked among them, from every receiver.
    disconnect();
}

void ToolBarButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    if (onHot)
        onHot(true);
}

void ToolBarButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    if (onHot)
        onHot(false);
}

} // namespace platform
