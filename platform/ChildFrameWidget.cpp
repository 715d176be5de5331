/*
 * Gives a document window its activation, placement and closing rules on top of QMdiSubWindow.
 * Activation asked for while the window is disabled is remembered and carried out from
 * changeEvent, and closing is handed to the CWnd that owns the widget.
 */
#include "platform/ChildFrameWidget.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QPixmap>
#include <QStyle>

#include "platform/DispatchScope.h"
#include "platform/MdiArrangement.h"
#include "platform/WindowEvents.h"

namespace platform {

ChildFrameWidget::ChildFrameWidget()
{
    // The window's object decides when the window goes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The program has no document icon: an empty one keeps the toolkit's own
    // logo out of the title bar.
    QPixmap blank(16, 16);
    // A new QPixmap has undefined contents until it is filled.
    blank.fill(Qt::transparent);
    setWindowIcon(QIcon(blank));
}

void ChildFrameWidget::Activate()
{
    activationWaits = !isEnabled();
    if (!activationWaits && mdiArea())
        mdiArea()->setActiveSubWindow(this);
}

void ChildFrameWidget::Cascade()
{
    QMdiArea* area = mdiArea();
    if (!area)
        return;
    const QMdiSubWindow* previous = area->activeSubWindow();
    const int step = MdiArrangement::CascadeStep(*this);
    // With the active window at (40, 40) and a step of 25, the wish is (65, 65); without another
    // active window it is (0, 0). CascadeStart settles the final place.
    const QPoint wanted = previous && previous != this ? previous->pos() + QPoint(step, step) : QPoint();
    move(MdiArrangement::CascadeStart(*area, wanted));
}

void ChildFrameWidget::changeEvent(QEvent* event)
{
    // The old value is restored afterwards, so a change event nested in a state change does not
    // clear the flag early.
    const bool wasChanging = changingState;
    changingState = wasChanging || event->type() == QEvent::WindowStateChange;
    QMdiSubWindow::changeEvent(event);
    changingState = wasChanging;
    if (event->type() == QEvent::EnabledChange && activationWaits && isEnabled())
        Activate();
}

void ChildFrameWidget::closeEvent(QCloseEvent* event)
{
    // Ignored first, so the widget stays open unless the owner's close handling ends it.
    event->ignore();
    DispatchScope dispatching;
    if (CWnd* owner = CWnd::FromHandle(this))
        WindowEvents::Close(*owner);
}

} // namespace platform
