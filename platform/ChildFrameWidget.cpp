#include "platform/ChildFrameWidget.h"

#include <QCloseEvent>

#include "platform/DispatchScope.h"
#include "platform/WindowEvents.h"

namespace platform {

ChildFrameWidget::ChildFrameWidget()
{
    // The window's object decides when the window goes.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void ChildFrameWidget::closeEvent(QCloseEvent* event)
{
    event->ignore();
    DispatchScope dispatching;
    if (CWnd* owner = CWnd::FromHandle(this))
        WindowEvents::Close(*owner);
}

} // namespace platform
