/*
 * Keeps a list of which window stands over which, used to choose the owner of a new window and to
 * pass activation on from an owner that is blocked. StandOver adds an entry, links the native
 * windows and puts an event filter on the owner. When a waiting owner is activated, the filter
 * follows the list to the last window shown over it and activates that one; OwnerFor follows the
 * same chain. FloatOverMainWindow sets only the native link and adds no entry, so neither search
 * finds its window through the list.
 */
#include "platform/OwnedWindows.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "platform/MainWindow.h"
#include "platform/Wnd.h"

namespace platform {

namespace {

// A QPointer turns null when its widget is destroyed, so an entry can outlast both windows without
// dangling.
struct Ownership {
    QPointer<QWidget> window;
    QPointer<QWidget> owner;
};

// Oldest first; entries whose window went are dropped as they are met.
std::vector<Ownership>& Owned()
{
    static std::vector<Ownership> owned;
    return owned;
}

QWidget* NewestShownOver(const QWidget* owner)
{
    auto& owned = Owned();
    owned.erase(std::remove_if(owned.begin(), owned.end(), [](const Ownership& o) { return !o.window; }),
                owned.end());
    // Searched from the back so that the newest window wins. The cleanup above lets the loop use
    // window without a null check; hidden windows are passed over but keep their entries.
    for (auto entry = owned.rbegin(); entry != owned.rend(); ++entry)
        if (entry->owner == owner && entry->window->isVisible())
            return entry->window;
    return nullptr;
}

// The window the user reaches through `window`: the newest shown window
// over it, over that one, and so on.
QWidget* LastShownOver(QWidget* window)
{
    // With a dialog over the main window and a box over the dialog, the walk goes main window,
    // dialog, box. It ends only because ownership does not run in a circle, so two windows must
    // not be registered over each other.
    while (QWidget* over = NewestShownOver(window))
        window = over;
    return window;
}

bool WaitsOnAnother(const QWidget* owner)
{
    return !owner->isEnabled() || QApplication::activeModalWidget();
}

// Hands the activation of an owner that waits on an owned window to that
// window, once the activation under way has ended.
class ActivationForwarder : public QObject {
public:
    static ActivationForwarder& Instance()
    {
        static auto* forwarder = new ActivationForwarder;
        return *forwarder;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* owner = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::WindowActivate || !owner || !WaitsOnAnother(owner))
            return false;
        QPointer<QWidget> target = LastShownOver(owner);
        // With nothing shown over the owner the chain ends at the owner itself, and its activation
        // stands.
        if (target == owner)
            return false;
        // The target may be closed or hidden before the queued call runs, hence the QPointer and
        // the second visibility check. Returning false lets the owner still receive its own event.
        QMetaObject::invokeMethod(
            this,
            [target] {
                if (!target || !target->isVisible())
                    return;
                target->activateWindow();
                QApplication::setActiveWindow(target);
            },
            Qt::QueuedConnection);
        return false;
    }
};

QWidget* TopLevelOf(const CWnd* window)
{
    return window && window->HasWindow() ? window->GetSafeHwnd()->window() : nullptr;
}

} // namespace

QWidget* OwnedWindows::OwnerFor(const CWnd* parent)
{
    QWidget* start = TopLevelOf(parent);
    if (!start)
        start = TopLevelOf(GetMainWindow());
    if (!start)
        start = QApplication::activeWindow();
    return start ? LastShownOver(start) : nullptr;
}

void OwnedWindows::StandOver(QWidget* window, QWidget* owner)
{
    if (!window || !owner || window == owner)
        return;
    QWidget* ownerWindow = owner->window();
    Owned().push_back({window, ownerWindow});
    // Several windows may share an owner; installing the same filter object again does not make it
    // run twice.
    ownerWindow->installEventFilter(&ActivationForwarder::Instance());
    // Asking for the id makes Qt create the native window; before that windowHandle() would be
    // null and there would be nothing to link.
    window->winId();
    if (QWindow* own = window->windowHandle())
        own->setTransientParent(ownerWindow->windowHandle());
}

void OwnedWindows::FloatOverMainWindow(QWidget* window)
{
    QWidget* main = TopLevelOf(GetMainWindow());
    if (!window || !main || window == main)
        return;
    window->winId();
    if (QWindow* own = window->windowHandle())
        own->setTransientParent(main->windowHandle());
}

void OwnedWindows::CentreOn(QWidget* window, const QWidget* owner)
{
    if (!window || !owner)
        return;
    const QRect over = owner->window()->frameGeometry();
    const QRect own = window->frameGeometry();
    // Half the difference in size goes to each side: an owner at 100 and 800 wide puts a window
    // 300 wide at 100 + 250 = 350. A window larger than its owner gets a negative offset and
    // sticks out evenly.
    window->move(over.left() + (over.width() - own.width()) / 2, over.top() + (over.height() - own.height()) / 2);
}

} // namespace platform
