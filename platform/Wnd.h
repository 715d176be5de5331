#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/CmdTarget.h"
#include "platform/Geometry.h"
#include "platform/OwnerDraw.h"
#include "platform/WindowMessages.h"

class QWidget;

namespace platform {

class CDC;
class CWnd;

// Styles of windows the layer creates itself.
enum WindowStyle : unsigned {
    WsVisible = 0x01,
    WsStaticEdge = 0x02, // a sunken one-pixel edge around the client area
    WsWaitCursor = 0x04, // the hourglass cursor over the window
    WsNoCaption = 0x08,  // a top-level window without a title bar
};

// The notification header, and a button's BCN_HOTITEMCHANGE: the pointer
// entering (HICF_ENTERING) or leaving (HICF_LEAVING) it. The parent's
// WM_NOTIFY comes back to the control itself as OCM_NOTIFY.
inline constexpr unsigned OCM_NOTIFY = 0xBC4E;
inline constexpr unsigned BCN_HOTITEMCHANGE = 0xFFFFFB1F;
inline constexpr unsigned HICF_ENTERING = 0x10;
inline constexpr unsigned HICF_LEAVING = 0x20;
struct NMHDR {
    CWnd* hwndFrom = nullptr;
    uintptr_t idFrom = 0;
    unsigned code = 0;
};
struct NMBCHOTITEM {
    NMHDR hdr;
    unsigned dwFlags = 0;
};

// What SetScrollInfo sets of a window's own bar: the range (SIF_RANGE),
// the page (SIF_PAGE) and the position (SIF_POS). As with the system's bar,
// the thumb reaches at most nMax - nPage + 1.
inline constexpr unsigned SIF_RANGE = 0x1;
inline constexpr unsigned SIF_PAGE = 0x2;
inline constexpr unsigned SIF_POS = 0x4;
struct SCROLLINFO {
    unsigned fMask = 0;
    int nMin = 0;
    int nMax = 0;
    unsigned nPage = 0;
    int nPos = 0;
};

// A window: a plain C++ object that owns or borrows a system window. The
// object lives before and after its window; every call on an object without
// a window does nothing and answers as for a hidden, empty window.
//
// Every event of the window reaches WindowProc as a message, which calls
// the handler below that a derived class overrides. A handler that calls the
// base handler (or Default) lets the system window do its own handling of
// the event once the handler returns; one that does not, eats the event.
class CWnd : public CCmdTarget {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Top-level window at `rect` in screen coordinates.
    bool CreateTopLevel(const std::string& title, const Rect& rect, unsigned style);
    // Child of `parent` at `rect` in the parent's client coordinates. The
    // timer ids and the control id are the caller's to choose.
    bool CreateChild(CWnd* parent, const Rect& rect, intptr_t id, unsigned style);
    virtual bool DestroyWindow();

    // Borrows a window made elsewhere (a dialog's control): its events now
    // reach this object's handlers, and FromHandle answers this object.
    // DestroyWindow still destroys it, the object's end does not. Refused
    // for a window another object made.
    bool Attach(QWidget* window);
    bool SubclassWindow(QWidget* window) { return Attach(window); }
    bool SubclassDlgItem(int id, CWnd* parent);
    void Detach();
    QWidget* GetSafeHwnd() const;
    bool HasWindow() const { return GetSafeHwnd() != nullptr; }
    // The object that made or last bound a window; null for foreign ones.
    static CWnd* FromHandle(QWidget* window);
    CWnd* GetParent() const;
    // The child control with that id, as the object bound to it.
    CWnd* GetDlgItem(int id) const;

    intptr_t GetDlgCtrlID() const;
    Rect GetWindowRect() const;         // screen coordinates
    Rect GetWindowRectInParent() const; // the parent's client coordinates
    Rect GetClientRect() const;         // inside the edge, origin 0,0
    // False for a top-level window the window manager has not framed yet:
    // until then its window rectangle is only its client area, and a child's
    // place on the screen may be one title bar off.
    bool IsFrameKnown() const;
    void MoveWindow(const Rect& rect, bool repaint = true);
    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void SetForegroundWindow();
    // Keyboard focus; both answer the window that had it before.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    // Mouse capture: the window gets every mouse message until released;
    // the window losing it gets WM_CAPTURECHANGED.
    CWnd* SetCapture();
    static CWnd* GetCapture();
    static bool ReleaseCapture();

    void Invalidate();
    void UpdateWindow(); // paints now whatever is invalid
    // Off, the window and its children keep every change but draw none of
    // them; turning it back on repaints the whole window once.
    void SetRedraw(bool redraw);

    // The window's own horizontal bar (SB_HORZ), below the client area,
    // which it takes its height from. Its steps reach OnHScroll with a null
    // bar; a line or page step leaves the thumb for the handler to place.
    void ShowScrollBar(int bar, bool show = true);
    bool SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw = true);
    bool GetScrollInfo(int bar, SCROLLINFO* info) const;
    int SetScrollPos(int bar, int position, bool redraw = true); // the position before
    int GetScrollPos(int bar) const;

    // Timers fire OnTimer(id) from the event loop until killed.
    bool SetTimer(uintptr_t id, unsigned milliseconds);
    bool KillTimer(uintptr_t id);
    bool HasTimer(uintptr_t id) const;

    // Runs the window's handler of a message now and returns its result.
    LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

protected:
    // Turns one message into the call of its handler.
    virtual LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam);
    // Lets the system window handle the message being handled.
    LRESULT Default();

    virtual void OnPaint();
    // Runs before each paint; the window class has no background brush, so
    // the default erases nothing. Returns nonzero when it erased.
    virtual int OnEraseBkgnd(CDC* dc);
    virtual void OnTimer(uintptr_t id);
    // The close box; the default destroys the window.
    virtual void OnClose();
    virtual void OnLButtonDown(unsigned flags, Point point);
    virtual void OnLButtonUp(unsigned flags, Point point);
    virtual void OnLButtonDblClk(unsigned flags, Point point);
    virtual void OnRButtonDown(unsigned flags, Point point);
    virtual void OnRButtonUp(unsigned flags, Point point);
    virtual void OnRButtonDblClk(unsigned flags, Point point);
    virtual void OnMouseMove(unsigned flags, Point point);
    // `point` is in screen coordinates; true when the wheel was used.
    virtual bool OnMouseWheel(unsigned flags, short delta, Point point);
    virtual void OnCaptureChanged(CWnd* newCapture);
    virtual void OnKeyDown(unsigned key, unsigned repeatCount, unsigned flags);
    virtual void OnKeyUp(unsigned key, unsigned repeatCount, unsigned flags);
    virtual void OnChar(unsigned character, unsigned repeatCount, unsigned flags);
    virtual void OnSize(unsigned type, int cx, int cy);
    // A drag of the window's `side` (WMSZ_...) proposes `rect`, in screen
    // coordinates; the handler may change it.
    virtual void OnSizing(unsigned side, Rect* rect);
    virtual void OnMove(int x, int y);
    virtual void OnShowWindow(bool show, unsigned status);
    // From a scroll bar, trackbar or spin child (`bar`); null for the window's own bar.
    virtual void OnHScroll(unsigned code, unsigned position, CWnd* bar);
    virtual void OnVScroll(unsigned code, unsigned position, CWnd* bar);
    virtual void OnSetFocus(CWnd* oldWindow);
    virtual void OnKillFocus(CWnd* newWindow);
    // `point` is in screen coordinates.
    virtual void OnContextMenu(CWnd* window, Point point);
    // A menu item, accelerator or a control's notification; the default
    // offers it to the command target. True when something handled it.
    virtual bool OnCommand(unsigned id, int code);
    // An owner-drawn control of this window needs painting; the default
    // hands it to the control's own DrawItem.
    virtual void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    virtual void DrawItem(DRAWITEMSTRUCT* item);
    // The reflected BCN_HOTITEMCHANGE; the default answers 0.
    virtual void OnHotItemChange(NMBCHOTITEM* item, LRESULT* result);

    // Runs when Attach binds a window made elsewhere (a dialog's control),
    // once the object answers for it.
    virtual void PreSubclassWindow() {}

    // Adopts a window made by a derived class's own creation.
    void TakeOwnership(QWidget* window);

private:
    friend class LayerWidget;
    friend class CPaintDC;
    friend class CClientDC;
    friend class WindowEvents;
    friend class MessageRouter;
    struct Link;
    std::unique_ptr<Link> link;
};

} // namespace platform
