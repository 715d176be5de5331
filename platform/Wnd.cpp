/*
 * Puts window objects with overridable message handlers on top of Qt widgets. A CWnd reaches its
 * widget through its link, and the widget points back through a property that FromHandle reads;
 * creating, attaching and detaching must keep both ends in step. Messages enter WindowProc, which
 * unpacks the parameters and calls one virtual handler; a base handler that calls Default marks
 * the message so that the widget handles it too. The capture holder and the list of messages being
 * handled are shared by all windows. A window may be destroyed inside its own handler, so
 * DestroyWindow puts off the deletion while a DispatchScope is active.
 */
#include "platform/Wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/DispatchScope.h"
#include "platform/LastError.h"
#include "platform/LayerWidget.h"
#include "platform/MessageRouter.h"
#include "platform/WindowAccessibility.h"
#include "platform/WndLink.h"

#include <cerrno>

namespace platform {

namespace {

// Right and bottom lie just past the rectangle. They are computed because QRect::right() is one
// less: left 10 and width 100 give 110 here, but 109 there.
Rect ToRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect ToQRect(const Rect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// Widgets need a full QApplication; a plain QCoreApplication fails the cast too. The reason is
// left as ENODEV in the last system error.
bool WindowSystemRunning()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    SetLastSystemError(ENODEV);
    return false;
}

// The widget holding the capture, one for the whole program. QPointer turns null by itself when
// the widget is deleted, so a dead holder reads as no capture.
QPointer<QWidget>& CaptureHolder()
{
    static QPointer<QWidget> holder;
    return holder;
}

} // namespace

CWnd::CWnd() : link(std::make_unique<Link>()) {}

// An object ending inside a handler (a document closed from its window's
// close box) takes its window the way DestroyWindow does: the handler may
// still be using it.
CWnd::~CWnd()
{
    // Only an owned window is destroyed; a borrowed one is merely unbound. The derived parts of
    // the object are gone by now, so an overridden DestroyWindow does not run here.
    if (link->owned && link->window)
        CWnd::DestroyWindow();
    else
        Detach();
}

bool CWnd::CreateTopLevel(const std::string& title, const Rect& rect, unsigned style)
{
    if (HasWindow() || !WindowSystemRunning())
        return false;
    Qt::WindowFlags flags = Qt::Window;
    if (style & WsNoCaption)
        flags |= Qt::FramelessWindowHint;
    auto* window = new LayerWidget(this, nullptr, flags, style & WsStaticEdge);
    window->setWindowTitle(QString::fromStdString(title));
    WindowAccessibility::MarkFrame(window);
    // This places the area inside the frame, so a title bar comes on top of `rect`, unlike in
    // MoveWindow, which counts the frame in.
    window->setGeometry(ToQRect(rect));
    // Binding comes before showing, so that FromHandle already finds this object when the events
    // of showing arrive.
    TakeOwnership(window);
    if (style & WsVisible)
        window->show();
    return true;
}

bool CWnd::CreateChild(CWnd* parent, const Rect& rect, intptr_t id, unsigned style)
{
    if (HasWindow() || !parent || !parent->HasWindow() || !WindowSystemRunning())
        return false;
    auto* window = new LayerWidget(this, parent->GetSafeHwnd(), Qt::Widget, style & WsStaticEdge);
    window->setGeometry(ToQRect(rect));
    if (style & WsWaitCursor)
        window->setCursor(Qt::WaitCursor);
    TakeOwnership(window);
    link->id = id;
    // The id is kept twice: in the link for GetDlgCtrlID, and on the widget, where GetDlgItem and
    // SubclassDlgItem look for it among the parent's children.
    window->setProperty(kIdProperty, QVariant::fromValue<qlonglong>(id));
    // Called for a hidden child as well: an explicit hide keeps Qt from showing the child along
    // with its parent.
    window->setVisible(style & WsVisible);
    return true;
}

// Binds both ends and makes this object responsible for deleting the widget. It replaces the link
// without detaching, so the object must have no window yet; the create methods check that first.
void CWnd::TakeOwnership(QWidget* window)
{
    link->window = window;
    link->owned = true;
    window->setProperty(kWndProperty, QVariant::fromValue<void*>(this));
    MessageRouter::Install(window);
}

// Destroys owned and borrowed windows alike. False means there was no window, as on a second call.
bool CWnd::DestroyWindow()
{
    if (!link->window)
        return false;
    for (const auto& [id, qtId] : link->timers)
        link->window->killTimer(qtId);
    link->timers.clear();
    // Detach clears the link, so the pointer is saved first. From then on FromHandle answers null
    // for the widget, even while it is being hidden.
    QWidget* window = link->window.data();
    Detach();
    if (auto* own = dynamic_cast<LayerWidget*>(window))
        own->Disown();
    window->hide();
    // Code further up the stack may still be using the widget, so inside a dispatch the deletion
    // waits for the event loop.
    if (DispatchScope::Active())
        window->deleteLater();
    else
        delete window;
    return true;
}

// Binding the same window again succeeds without a second PreSubclassWindow. A window another
// object owns is refused, while one it only borrowed is taken over.
bool CWnd::Attach(QWidget* window)
{
    if (!window)
        return false;
    CWnd* previous = FromHandle(window);
    if (previous == this)
        return true;
    if (previous && previous->link->owned)
        return false;
    Detach();
    // The window answers to one object: the one bound last.
    if (previous)
        previous->Detach();
    link->window = window;
    link->owned = false;
    // A widget without the property yields 0.
    link->id = window->property(kIdProperty).toLongLong();
    window->setProperty(kWndProperty, QVariant::fromValue<void*>(this));
    MessageRouter::Install(window);
    // Runs last, so an override can already use the window through this object.
    PreSubclassWindow();
    return true;
}

bool CWnd::SubclassDlgItem(int id, CWnd* parent)
{
    if (!parent || !parent->HasWindow())
        return false;
    // Only direct children are searched. The validity test matters for id 0: a child without an id
    // would also convert to 0 and match.
    for (QWidget* child : parent->GetSafeHwnd()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->property(kIdProperty).isValid() && child->property(kIdProperty).toLongLong() == id)
            return Attach(child);
    return false;
}

// Unbinds without destroying the widget. With no window it just resets the link, so it may be
// called repeatedly.
void CWnd::Detach()
{
    if (link->window) {
        // The Qt timer ids are recorded only in this map, so the timers must be stopped before it
        // is cleared.
        for (const auto& [id, qtId] : link->timers)
            link->window->killTimer(qtId);
        // The property is cleared only while it names this object, so another object's binding is
        // left alone.
        if (FromHandle(link->window) == this)
            link->window->setProperty(kWndProperty, QVariant());
        // The capture is dropped here without a WM_CAPTURECHANGED.
        if (CaptureHolder() == link->window)
            CaptureHolder() = nullptr;
    }
    link->window = nullptr;
    link->owned = false;
    link->painter = nullptr;
    link->timers.clear();
}

QWidget* CWnd::GetSafeHwnd() const
{
    return link->window.data();
}

// A widget without the property gives null. The property holds a raw pointer, so an object must
// detach before it ends, as the destructor does.
CWnd* CWnd::FromHandle(QWidget* window)
{
    if (!window)
        return nullptr;
    return static_cast<CWnd*>(window->property(kWndProperty).value<void*>());
}

CWnd* CWnd::GetParent() const
{
    return HasWindow() ? FromHandle(link->window->parentWidget()) : nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    if (!HasWindow())
        return nullptr;
    // Null can mean two things here: no direct child has the id, or the child has no object bound
    // to it.
    for (QWidget* child : link->window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant childId = child->property(kIdProperty);
        if (childId.isValid() && childId.toLongLong() == id)
            return FromHandle(child);
    }
    return nullptr;
}

intptr_t CWnd::GetDlgCtrlID() const
{
    return link->id;
}

// A top-level window is measured with its frame. A child's position is relative to its parent, so
// its origin is mapped to the screen.
Rect CWnd::GetWindowRect() const
{
    if (!HasWindow())
        return {};
    QWidget* window = link->window;
    if (window->isWindow())
        return ToRect(window->frameGeometry());
    return ToRect(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
}

// Compares the outer and inner rectangles of the top-level window, which are equal until a frame
// is known. A child is answered for the window it sits in.
bool CWnd::IsFrameKnown() const
{
    if (!HasWindow())
        return false;
    const QWidget* top = link->window->window();
    return top->frameGeometry() != top->geometry();
}

Rect CWnd::GetWindowRectInParent() const
{
    if (!HasWindow())
        return {};
    QWidget* window = link->window;
    return window->isWindow() ? ToRect(window->frameGeometry()) : ToRect(window->geometry());
}

Rect CWnd::GetClientRect() const
{
    if (!HasWindow())
        return {};
    // The layer's own widgets may give room to an edge or a scroll bar, so their client size is
    // asked for; other widgets count in full.
    if (const auto* own = dynamic_cast<const LayerWidget*>(link->window.data())) {
        const QSize client = own->ClientSize();
        return {0, 0, client.width(), client.height()};
    }
    return {0, 0, link->window->width(), link->window->height()};
}

void CWnd::MoveWindow(const Rect& rect, bool repaint)
{
    if (!HasWindow())
        return;
    QWidget* window = link->window;
    if (window->isWindow()) {
        // The rectangle is the whole window, frame included, as
        // GetWindowRect answers it; Qt sizes only the inside.
        const QSize frame = window->frameGeometry().size() - window->geometry().size();
        // Qt's move places the corner of the frame, but resize counts only the inside. With a
        // frame adding 2 by 30 pixels, a 400 by 300 rectangle leaves 398 by 270.
        window->move(rect.left, rect.top);
        window->resize(rect.Width() - frame.width(), rect.Height() - frame.height());
    } else {
        window->setGeometry(ToQRect(rect));
    }
    if (repaint)
        window->update();
}

void CWnd::ShowWindow(bool show)
{
    if (HasWindow())
        link->window->setVisible(show);
}

// Also false while a parent is hidden, whatever the window's own setting; IsWindowEnabled follows
// the parent in the same way.
bool CWnd::IsWindowVisible() const
{
    return HasWindow() && link->window->isVisible();
}

void CWnd::EnableWindow(bool enable)
{
    if (HasWindow())
        link->window->setEnabled(enable);
}

bool CWnd::IsWindowEnabled() const
{
    return HasWindow() && link->window->isEnabled();
}

// Qt keeps the visible text of each kind of control in a different property, so the kind decides
// where it goes; any other widget gets it as its window title. A combo box that is not editable
// changes only if an item matches the text.
void CWnd::SetWindowText(const std::string& text)
{
    if (!HasWindow())
        return;
    QWidget* window = link->window;
    const QString value = QString::fromStdString(text);
    if (auto* label = qobject_cast<QLabel*>(window))
        label->setText(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(window))
        edit->setText(value);
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(window))
        multi->setPlainText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(window))
        button->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(window))
        group->setTitle(value);
    else if (auto* combo = qobject_cast<QComboBox*>(window))
        combo->setCurrentText(value);
    else
        window->setWindowTitle(value);
}

std::string CWnd::GetWindowText() const
{
    if (!HasWindow())
        return {};
    QWidget* window = link->window;
    QString value;
    // The same kinds as in SetWindowText: a kind added to one must be added to the other, or text
    // that was set will not be read back.
    if (auto* label = qobject_cast<QLabel*>(window))
        value = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(window))
        value = edit->text();
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(window))
        value = multi->toPlainText();
    else if (auto* button = qobject_cast<QAbstractButton*>(window))
        value = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(window))
        value = group->title();
    else if (auto* combo = qobject_cast<QComboBox*>(window))
        value = combo->currentText();
    else
        value = window->windowTitle();
    return value.toStdString();
}

void CWnd::SetForegroundWindow()
{
    // The offscreen platform of the tests has no window stack to raise in.
    if (!HasWindow() || QGuiApplication::platformName() == "offscreen")
        return;
    // raise only changes the stacking order; activateWindow asks for the keyboard focus.
    link->window->raise();
    link->window->activateWindow();
}

CWnd* CWnd::SetFocus()
{
    // Read before the focus moves. It is null too when the focus was in a widget no object is
    // bound to.
    CWnd* previous = GetFocus();
    if (HasWindow())
        link->window->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(QApplication::focusWidget());
}

CWnd* CWnd::SetCapture()
{
    CWnd* previous = GetCapture();
    // Taking the capture again changes nothing and sends no message.
    if (!HasWindow() || previous == this)
        return previous;
    QPointer<QWidget> losing = CaptureHolder();
    // The holder changes before the old one is told, so its handler already sees the new window in
    // GetCapture.
    CaptureHolder() = link->window;
    // The offscreen platform of the tests has no pointer to grab.
    if (link->window->isVisible() && QGuiApplication::platformName() != "offscreen")
        link->window->grabMouse();
    // The message carries the widget's pointer, which WindowProc turns back into the bound object.
    if (previous)
        previous->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(link->window.data()));
    return previous;
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(CaptureHolder());
}

bool CWnd::ReleaseCapture()
{
    // The shared holder is emptied before the message goes out, so a handler that releases the
    // capture again finds nothing to do. Releasing with no holder also answers true.
    QPointer<QWidget> holder = CaptureHolder();
    CaptureHolder() = nullptr;
    if (!holder)
        return true;
    if (QGuiApplication::platformName() != "offscreen")
        holder->releaseMouse();
    if (CWnd* losing = FromHandle(holder))
        losing->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return true;
}

void CWnd::Invalidate()
{
    if (HasWindow())
        link->window->update();
}

void CWnd::UpdateWindow()
{
    if (HasWindow() && link->window->isVisible())
        link->window->repaint();
}

void CWnd::SetRedraw(bool redraw)
{
    if (!HasWindow())
        return;
    QWidget* window = link->window;
    window->setUpdatesEnabled(redraw);
    // Qt's own update on turning them back on is lost when the window was
    // exposed while they were off: it takes the window, already all invalid,
    // for one with a paint on its way, and the window stays as it was.
    if (redraw && window->isVisible())
        window->repaint();
}

namespace {

// The bar's range as the caller set it; Qt's range ends a page earlier.
constexpr const char* kRangeProperty = "wendmoorBarRange";

// Null for a vertical bar, for no window and for widgets the layer did not make. The setters pass
// `make` as true to get a bar on demand; the getters pass false, so that reading creates none.
QScrollBar* OwnBar(QWidget* window, int bar, bool make)
{
    auto* own = dynamic_cast<LayerWidget*>(window);
    return own && bar == SB_HORZ ? own->HorizontalBar(make) : nullptr;
}

} // namespace

void CWnd::ShowScrollBar(int bar, bool show)
{
    auto* own = dynamic_cast<LayerWidget*>(link->window.data());
    if (!own || bar != SB_HORZ)
        return;
    const QSize before = own->ClientSize();
    own->ShowBar(show);
    // The client area changed size although the window did not.
    const QSize after = own->ClientSize();
    // Sent only on a real change, so an OnSize handler that asks for the same state again does not
    // loop.
    if (after != before)
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(after.width(), after.height()));
}

bool CWnd::SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw)
{
    QScrollBar* scroll = OwnBar(link->window, bar, true);
    if (!scroll)
        return false;
    // Without this, a position set by code would come back as if the user had scrolled.
    const QSignalBlocker quiet(scroll);
    if (info.fMask & SIF_PAGE)
        scroll->setPageStep(int(info.nPage));
    if (info.fMask & SIF_RANGE)
        scroll->setProperty(kRangeProperty, QPoint(info.nMin, info.nMax));
    // Read back from the property, so that a call setting only the page still works from the
    // caller's full range.
    const QPoint range = scroll->property(kRangeProperty).toPoint();
    const int page = std::max(scroll->pageStep(), 1);
    // For 0 to 99 with a page of 10 the last thumb position is 90. A page larger than the range
    // leaves a single position, the minimum.
    scroll->setRange(range.x(), std::max(range.x(), range.y() - page + 1));
    // The position comes last because setValue clamps it to the range just set.
    if (info.fMask & SIF_POS)
        scroll->setValue(info.nPos);
    if (redraw)
        scroll->update();
    return true;
}

// Fills in all four values whatever fMask says, with nMax as the caller set it, not Qt's shortened
// one. Without a bar `info` stays untouched.
bool CWnd::GetScrollInfo(int bar, SCROLLINFO* info) const
{
    const QScrollBar* scroll = OwnBar(link->window, bar, false);
    if (!scroll || !info)
        return false;
    const QPoint range = scroll->property(kRangeProperty).toPoint();
    info->nMin = range.x();
    info->nMax = range.y();
    info->nPage = unsigned(scroll->pageStep());
    info->nPos = scroll->value();
    return true;
}

int CWnd::SetScrollPos(int bar, int position, bool redraw)
{
    QScrollBar* scroll = OwnBar(link->window, bar, true);
    if (!scroll)
        return 0;
    const QSignalBlocker quiet(scroll);
    const int before = scroll->value();
    // Qt clamps the position to the range, so the thumb may stop short of the one asked for.
    scroll->setValue(position);
    if (redraw)
        scroll->update();
    return before;
}

int CWnd::GetScrollPos(int bar) const
{
    const QScrollBar* scroll = OwnBar(link->window, bar, false);
    return scroll ? scroll->value() : 0;
}

bool CWnd::SetTimer(uintptr_t id, unsigned milliseconds)
{
    if (!HasWindow())
        return false;
    // Qt hands out a new id for each timer. Stopping the old one first makes a repeated id restart
    // its timer instead of running two.
    KillTimer(id);
    const int qtId = link->window->startTimer(int(milliseconds));
    if (qtId == 0)
        return false;
    link->timers[id] = qtId;
    return true;
}

bool CWnd::KillTimer(uintptr_t id)
{
    auto found = link->timers.find(id);
    if (found == link->timers.end())
        return false;
    if (HasWindow())
        link->window->killTimer(found->second);
    link->timers.erase(found);
    return true;
}

bool CWnd::HasTimer(uintptr_t id) const
{
    return link->timers.count(id) != 0;
}


// A direct call: the handler has finished when this returns.
LRESULT CWnd::SendMessage(unsigned message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

std::vector<HandledMessage>& HandledMessages()
{
    static std::vector<HandledMessage> messages;
    return messages;
}

// Marks the newest entry for this window, searching from the back. If this window's handler sent a
// message to another window, that window's later entry is skipped. Only the flag is set here, and
// without an entry nothing happens.
LRESULT CWnd::Default()
{
    auto& messages = HandledMessages();
    for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
        if (message->window == this) {
            message->defaulted = true;
            break;
        }
    }
    return 0;
}

namespace {

// The coordinates are signed 16-bit halves, so a captured mouse left of the window stays negative:
// 0xFFFB reads as -5.
Point PointOf(LPARAM lParam)
{
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// Window handles in messages are widget pointers, not CWnd pointers. Zero gives null.
CWnd* WndOf(uintptr_t handle)
{
    return CWnd::FromHandle(reinterpret_cast<QWidget*>(handle));
}

} // namespace

// Unpacks each message for its handler. Handlers without a result answer 0, and a message not
// listed here goes to Default.
LRESULT CWnd::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam)
{
    const unsigned flags = unsigned(wParam);
    switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, PointOf(lParam)); return 0;
    case WM_LBUTTONUP: OnLButtonUp(flags, PointOf(lParam)); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, PointOf(lParam)); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, PointOf(lParam)); return 0;
    case WM_RBUTTONUP: OnRButtonUp(flags, PointOf(lParam)); return 0;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(flags, PointOf(lParam)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(flags, PointOf(lParam)); return 0;
    // The wheel's movement is signed: -120 arrives as 65416 in the high word, and the cast to
    // short restores it.
    case WM_MOUSEWHEEL: return OnMouseWheel(LOWORD(wParam), short(HIWORD(wParam)), PointOf(lParam));
    case WM_CAPTURECHANGED: OnCaptureChanged(WndOf(uintptr_t(lParam))); return 0;
    case WM_KEYDOWN: OnKeyDown(unsigned(wParam), LOWORD(uintptr_t(lParam)), HIWORD(uintptr_t(lParam))); return 0;
    case WM_KEYUP: OnKeyUp(unsigned(wParam), LOWORD(uintptr_t(lParam)), HIWORD(uintptr_t(lParam))); return 0;
    case WM_CHAR: OnChar(unsigned(wParam), LOWORD(uintptr_t(lParam)), HIWORD(uintptr_t(lParam))); return 0;
    case WM_SIZE: OnSize(flags, LOWORD(uintptr_t(lParam)), HIWORD(uintptr_t(lParam))); return 0;
    // The handler edits the sender's rectangle in place through this pointer.
    case WM_SIZING: OnSizing(unsigned(wParam), reinterpret_cast<Rect*>(lParam)); return 1;
    case WM_MOVE: OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_SHOWWINDOW: OnShowWindow(wParam != 0, unsigned(lParam)); return 0;
    // The position has only the 16 bits of the high word; GetScrollInfo gives the full value for
    // the window's own bar.
    case WM_HSCROLL: OnHScroll(LOWORD(wParam), HIWORD(wParam), WndOf(uintptr_t(lParam))); return 0;
    case WM_VSCROLL: OnVScroll(LOWORD(wParam), HIWORD(wParam), WndOf(uintptr_t(lParam))); return 0;
    case WM_SETFOCUS: OnSetFocus(WndOf(wParam)); return 0;
    case WM_KILLFOCUS: OnKillFocus(WndOf(wParam)); return 0;
    case WM_CONTEXTMENU: OnContextMenu(WndOf(wParam), PointOf(lParam)); return 0;
    case WM_COMMAND: return OnCommand(LOWORD(wParam), int(HIWORD(wParam))) ? 1 : 0;
    case WM_DRAWITEM: OnDrawItem(int(wParam), reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); return 1;
    case OCM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Only the hot-item change has a handler. The cast below depends on the code test and on
        // NMHDR being the first member of NMBCHOTITEM.
        if (!header || header->code != BCN_HOTITEMCHANGE)
            return Default();
        LRESULT result = 0;
        OnHotItemChange(reinterpret_cast<NMBCHOTITEM*>(header), &result);
        return result;
    }
    default: return Default();
    }
}

void CWnd::OnPaint()
{
    Default();
}

int CWnd::OnEraseBkgnd(CDC*)
{
    return 0;
}

// Nothing to pass on: a timer has no handling of the widget's own, so Default is not called.
void CWnd::OnTimer(uintptr_t) {}

void CWnd::OnClose()
{
    // A virtual call, so a derived class's DestroyWindow runs when the close box is used.
    DestroyWindow();
}

// The base handlers pass the event to the widget through Default. An override that does not call
// them keeps it from the widget.
void CWnd::OnLButtonDown(unsigned, Point) { Default(); }
void CWnd::OnLButtonUp(unsigned, Point) { Default(); }
void CWnd::OnLButtonDblClk(unsigned, Point) { Default(); }
void CWnd::OnRButtonDown(unsigned, Point) { Default(); }
void CWnd::OnRButtonUp(unsigned, Point) { Default(); }
void CWnd::OnRButtonDblClk(unsigned, Point) { Default(); }
void CWnd::OnMouseMove(unsigned, Point) { Default(); }

bool CWnd::OnMouseWheel(unsigned, short, Point)
{
    Default();
    return false;
}

void CWnd::OnCaptureChanged(CWnd*) {}
void CWnd::OnKeyDown(unsigned, unsigned, unsigned) { Default(); }
void CWnd::OnKeyUp(unsigned, unsigned, unsigned) { Default(); }
void CWnd::OnChar(unsigned, unsigned, unsigned) { Default(); }
void CWnd::OnSize(unsigned, int, int) { Default(); }
// Leaves the proposed rectangle as it is.
void CWnd::OnSizing(unsigned, Rect*) {}
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(bool, unsigned) { Default(); }
void CWnd::OnHScroll(unsigned, unsigned, CWnd*) { Default(); }
void CWnd::OnVScroll(unsigned, unsigned, CWnd*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnContextMenu(CWnd*, Point) { Default(); }

bool CWnd::OnCommand(unsigned id, int code)
{
    // The ids are looked up by the command target; its answer becomes the result of WM_COMMAND.
    return OnCmdMsg(id, code);
}

void CWnd::OnDrawItem(int, DRAWITEMSTRUCT* item)
{
    // The control draws itself through its own DrawItem. An item naming this window itself is
    // ignored.
    if (item && item->hwndItem && item->hwndItem != this)
        item->hwndItem->DrawItem(item);
}

void CWnd::DrawItem(DRAWITEMSTRUCT*) {}

void CWnd::OnHotItemChange(NMBCHOTITEM*, LRESULT* result)
{
    if (result)
        *result = 0;
}

} // namespace platform
