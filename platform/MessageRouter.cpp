/*
 * Stands between Qt and the CWnd objects: each Qt event a bound window receives is offered to its
 * CWnd as a numbered message, and the handler's verdict becomes the event filter's answer. Install
 * hangs one shared filter on a window, eventFilter passes over widgets without a CWnd, Route picks
 * the translator for the event type, and Deliver calls WindowProc. Deliver answers true when the
 * message was defaulted, so translators that let the handler decide return its negation: false
 * lets the Qt window have the event, true eats it. A handler may destroy its window, so code that
 * uses the window after a Deliver holds a QPointer.
 */
#include "platform/MessageRouter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>
#include <QWheelEvent>

#include <utility>

#include "platform/ChildFrameWidget.h"
#include "platform/ControlSignals.h"
#include "platform/DeviceContext.h"
#include "platform/DispatchScope.h"
#include "platform/LayerWidget.h"
#include "platform/QtKeys.h"
#include "platform/WndLink.h"

namespace platform {

namespace {

constexpr const char* kRoutedProperty = "wendmoorRouted";

// Client coordinates start inside the edge: with an edge of 2, Qt's point (5, 5) is (3, 3) to the
// handler. A widget that is no LayerWidget has edge 0, so its coordinates stay as they are.
int EdgeOf(const QWidget* window)
{
    const auto* own = dynamic_cast<const LayerWidget*>(window);
    return own ? own->EdgeWidth() : 0;
}

// These are the buttons held after the event. Qt has already taken a released button out of the
// set, so a WM_LBUTTONUP does not carry MK_LBUTTON for itself.
unsigned MouseFlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    unsigned flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// 0 stands for "no message": a press of the middle button ends there, and Mouse then leaves the
// event to Qt.
unsigned MouseMessageOf(QEvent::Type type, Qt::MouseButton button)
{
    const bool left = button == Qt::LeftButton;
    const bool right = button == Qt::RightButton;
    switch (type) {
    case QEvent::MouseMove: return WM_MOUSEMOVE;
    case QEvent::MouseButtonPress: return left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : 0;
    case QEvent::MouseButtonRelease: return left ? WM_LBUTTONUP : right ? WM_RBUTTONUP : 0;
    case QEvent::MouseButtonDblClick: return left ? WM_LBUTTONDBLCLK : right ? WM_RBUTTONDBLCLK : 0;
    default: return 0;
    }
}

// x goes into the low word and y into the high one. Left of the client area, x = -3 is stored as
// 0xFFFD, so a reader must take the halves as signed 16-bit values.
LPARAM PointParam(const QPoint& point)
{
    return MAKELPARAM(point.x(), point.y());
}

LPARAM Handle(QWidget* window)
{
    return reinterpret_cast<LPARAM>(window);
}

// The window that last lost the focus: the old window of the next WM_SETFOCUS.
QPointer<QWidget>& LastFocus()
{
    // Turns null when that widget is destroyed, so the next WM_SETFOCUS names no old window
    // instead of a dangling one.
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void MessageRouter::Install(QWidget* window)
{
    if (!window || window->property(kRoutedProperty).toBool())
        return;
    // One router per application object: it goes when the application does.
    static QPointer<MessageRouter> router;
    // The pointer is null again after the application object has deleted its child router, so a
    // later application gets a new one here.
    if (!router)
        router = new MessageRouter(QCoreApplication::instance());
    window->installEventFilter(router);
    window->setProperty(kRoutedProperty, true);
    // Mouse moves without a button held reach the window too, as the system sends them.
    window->setMouseTracking(true);
}

// Puts a record for this message on the HandledMessages stack, runs WindowProc and reads the
// record's `defaulted` flag back. A window without a CWnd counts as defaulted, and `result` is
// then left unwritten.
bool MessageRouter::Deliver(QWidget* window, unsigned message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    CWnd* target = CWnd::FromHandle(window);
    if (!target)
        return true;
    DispatchScope dispatching;
    auto& messages = HandledMessages();
    messages.push_back({target, false});
    // The record is found again by position, not by reference: messages the handler sends in turn
    // push onto the same stack and may move its storage.
    const size_t depth = messages.size();
    const LRESULT answer = target->WindowProc(message, wParam, lParam);
    const bool defaulted = messages.size() >= depth && messages[depth - 1].defaulted;
    // Drops this record and whatever is left above it. For a message sent from within another,
    // depth is 2 and the outer record stays.
    messages.resize(depth - 1);
    if (result)
        *result = answer;
    return defaulted;
}

// Route and the methods below it use the CWnd without a null check; this test is what allows that.
bool MessageRouter::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !CWnd::FromHandle(window))
        return false;
    return Route(window, event);
}

bool MessageRouter::Route(QWidget* window, QEvent* event)
{
    const int edge = EdgeOf(window);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return Mouse(window, event);
    case QEvent::Wheel: return Wheel(window, event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return Key(window, event);
    case QEvent::FocusIn:
    case QEvent::FocusOut: return Focus(window, event);
    case QEvent::Timer: return Timer(window, event);
    case QEvent::Paint: return Paint(window, static_cast<QPaintEvent*>(event)->region());
    case QEvent::Close: return Close(window, event);
    case QEvent::ContextMenu: {
        const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
        // The position is in screen coordinates, so no edge is taken off.
        return !Deliver(window, WM_CONTEXTMENU, WPARAM(Handle(window)), PointParam(at));
    }
    // The Qt window needs these for itself whatever the handler does.
    case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        const Qt::WindowStates state = window->isWindow() ? window->windowState() : Qt::WindowNoState;
        // Minimized is tested first because Qt keeps the maximized flag on a window that was
        // minimized from that state.
        const unsigned type = state & Qt::WindowMinimized ? SIZE_MINIMIZED
                              : state & Qt::WindowMaximized ? SIZE_MAXIMIZED
                                                            : SIZE_RESTORED;
        const auto* own = dynamic_cast<const LayerWidget*>(window);
        const QSize client = own ? own->ClientSize() : QSize(std::max(0, size.width() - 2 * edge), std::max(0, size.height() - 2 * edge));
        Deliver(window, WM_SIZE, type, MAKELPARAM(client.width(), client.height()));
        return false;
    }
    case QEvent::Move: {
        // The message gives the client area's corner: a window at (10, 20) with an edge of 2
        // reports (12, 22).
        const QPoint at = window->geometry().topLeft() + QPoint(edge, edge);
        Deliver(window, WM_MOVE, 0, PointParam(at));
        return false;
    }
    // The pointer over a window is a button's hot state; windows that are
    // no buttons leave the notification to the default, which ignores it.
    case QEvent::Enter:
    case QEvent::Leave: {
        CWnd* button = CWnd::FromHandle(window);
        NMBCHOTITEM item;
        // The notification goes to the button itself. `item` lives on this stack frame, so a
        // handler may use the pointer in lParam only until it returns.
        item.hdr = {button, uintptr_t(button->GetDlgCtrlID()), BCN_HOTITEMCHANGE};
        item.dwFlags = event->type() == QEvent::Enter ? HICF_ENTERING : HICF_LEAVING;
        Deliver(window, OCM_NOTIFY, 0, reinterpret_cast<LPARAM>(&item));
        return false;
    }
    // Qt hands a window's deactivation on to each shown child; the system
    // ends a mouse capture when its window stops being the active one.
    case QEvent::WindowDeactivate:
        if (CWnd::GetCapture() == CWnd::FromHandle(window))
            CWnd::ReleaseCapture();
        return false;
    case QEvent::Show:
    case QEvent::Hide:
        // Shows and hides that occur while a child frame changes state are left to Qt; the handler
        // hears nothing of them.
        if (const auto* child = dynamic_cast<const ChildFrameWidget*>(window); child && child->ChangingState())
            return false;
        Deliver(window, WM_SHOWWINDOW, event->type() == QEvent::Show ? 1 : 0, 0);
        return false;
    default: return false;
    }
}

bool MessageRouter::Mouse(QWidget* window, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const unsigned message = MouseMessageOf(event->type(), mouse->button());
    if (message == 0)
        return false;
    const int edge = EdgeOf(window);
    const QPoint at = mouse->position().toPoint() - QPoint(edge, edge);
    return !Deliver(window, message, MouseFlagsOf(mouse->buttons(), mouse->modifiers()), PointParam(at));
}

bool MessageRouter::Wheel(QWidget* window, QEvent* event)
{
    auto* wheel = static_cast<QWheelEvent*>(event);
    const unsigned flags = MouseFlagsOf(wheel->buttons(), wheel->modifiers());
    const int delta = wheel->angleDelta().y();
    const QPoint at = wheel->globalPosition().toPoint();
    // The casts keep 16 bits of the delta: a notch towards the user, -120, becomes 0xFF88 in the
    // high word and its sign does not spread further.
    return !Deliver(window, WM_MOUSEWHEEL, MAKEWPARAM(flags, unsigned(uint16_t(int16_t(delta)))), PointParam(at));
}

// Qt reports a key and its character in one event, so a press can yield both WM_KEYDOWN and
// WM_CHAR. The event goes on to Qt when each message sent was defaulted; a press that yields
// neither goes on as well.
bool MessageRouter::Key(QWidget* window, QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    const unsigned code = VirtualKeyOf(*key);
    if (event->type() == QEvent::KeyRelease) {
        // The system sends no key-up between the repeats of a held key.
        if (key->isAutoRepeat() || code == 0)
            return false;
        // The high word sets bits 30 and 31 of lParam: the key was down before and is now going
        // up.
        return !Deliver(window, WM_KEYUP, code, MAKELPARAM(1, 0xC000));
    }
    const int repeat = std::max(1, key->count());
    QPointer<QWidget> guard(window);
    bool pass = true;
    if (code != 0)
        pass = Deliver(window, WM_KEYDOWN, code, MAKELPARAM(repeat, key->isAutoRepeat() ? KF_REPEAT_BIT : 0));
    const QString text = key->text();
    // The WM_KEYDOWN handler may have destroyed the window, hence the guard. Deliver stands left
    // of `pass`, so WM_CHAR is sent even when the key-down was consumed.
    if (guard && !text.isEmpty() && text[0].unicode() != 0)
        pass = Deliver(guard, WM_CHAR, text[0].unicode(), MAKELPARAM(repeat, 0)) && pass;
    return !pass;
}

// The handler's verdict is ignored, since the Qt window must follow its own focus. ControlSignals
// hears of the change after the handler, and not at all if the handler destroyed the window.
bool MessageRouter::Focus(QWidget* window, QEvent* event)
{
    QPointer<QWidget> guard(window);
    if (event->type() == QEvent::FocusIn) {
        Deliver(window, WM_SETFOCUS, WPARAM(Handle(LastFocus())), 0);
        if (guard)
            ControlSignals::FocusChanged(guard, true);
    } else {
        // Stored before the message goes out: if the handler moves the focus, the nested
        // WM_SETFOCUS already finds this window as the old one.
        LastFocus() = window;
        Deliver(window, WM_KILLFOCUS, WPARAM(Handle(QApplication::focusWidget())), 0);
        if (guard)
            ControlSignals::FocusChanged(guard, false);
    }
    return false;
}

bool MessageRouter::Timer(QWidget* window, QEvent* event)
{
    CWnd* target = CWnd::FromHandle(window);
    const int qtId = static_cast<QTimerEvent*>(event)->timerId();
    for (const auto& [id, running] : target->link->timers) {
        if (running == qtId) {
            // Returning straight after this is required: the handler may stop the timer or destroy
            // the window, and the loop must not step on through a changed `timers`.
            Deliver(window, WM_TIMER, id, 0);
            return true;
        }
    }
    return false; // one of the Qt window's own timers
}

// The drawings leave the list whatever the answer, so each is replayed at most once. If `region`
// reaches beyond their joint area, they are dropped and the window paints in full.
bool MessageRouter::ReplayScreenDrawings(QWidget* window, const QRegion& region)
{
    CWnd* target = CWnd::FromHandle(window);
    std::vector<ScreenDrawing> drawings = std::move(target->link->screenDrawings);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    target->link->screenDrawings.clear();
    QRegion drawn;
    for (const ScreenDrawing& drawing : drawings)
        drawn += drawing.area;
    // Anything else the window needs repainted is left to its own paint.
    if (drawings.empty() || !region.subtracted(drawn).isEmpty())
        return false;
    QPainter painter(window);
    const int edge = EdgeOf(window);
    painter.translate(edge, edge);
    for (const ScreenDrawing& drawing : drawings)
        painter.drawPicture(0, 0, drawing.picture);
    return true;
}

// Replays screen drawings if they suffice; otherwise paints edge, background and content in that
// order with one painter, held in link->painter while the messages run. WM_PAINT alone decides
// whether Qt paints too; the answer to WM_ERASEBKGND is not used.
bool MessageRouter::Paint(QWidget* window, const QRegion& region)
{
    CWnd* target = CWnd::FromHandle(window);
    if (ReplayScreenDrawings(window, region))
        return true;
    QPointer<QWidget> guard(window);
    bool pass = false;
    {
        // The block ends the painter before the return: a widget takes one painter at a time, and
        // after a defaulted WM_PAINT the Qt window opens its own.
        QPainter painter(window);
        auto* own = dynamic_cast<LayerWidget*>(window);
        // The edge lies outside the client area, so it is painted before the shift and the clip
        // below.
        if (own && own->HasStaticEdge())
            own->PaintEdge(painter);
        const int edge = EdgeOf(window);
        painter.translate(edge, edge);
        const QSize client = own ? own->ClientSize() : window->size();
        painter.setClipRect(QRect(0, 0, client.width(), client.height()));
        QPainter* outer = std::exchange(target->link->painter, &painter);
        {
            CDC dc(&painter);
            Deliver(window, WM_ERASEBKGND, WPARAM(&dc), 0);
        }
        // The erase handler may have destroyed the window or bound it to another CWnd; `target`
        // may then be gone, so it is not touched, here or when the outer painter is put back.
        if (guard && CWnd::FromHandle(guard) == target)
            pass = Deliver(window, WM_PAINT, 0, 0);
        if (guard && CWnd::FromHandle(guard) == target)
            target->link->painter = outer;
    }
    return !pass;
}

bool MessageRouter::Close(QWidget* window, QEvent* event)
{
    // The window's object decides whether the window goes.
    event->ignore();
    // Even a defaulted WM_CLOSE does not reach Qt's own closing: the event is ignored and eaten
    // either way.
    Deliver(window, WM_CLOSE, 0, 0);
    return true;
}

} // namespace platform
