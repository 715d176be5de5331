#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/CmdTarget.h"
#include "platform/Geometry.h"

class QWidget;

namespace platform {

class CDC;
class LayerWidget;

// Styles of windows the layer creates itself.
enum WindowStyle : unsigned {
    WsVisible = 0x01,
    WsStaticEdge = 0x02, // a sunken one-pixel edge around the client area
    WsWaitCursor = 0x04, // the hourglass cursor over the window
    WsNoCaption = 0x08,  // a top-level window without a title bar
};

enum class VirtualKey { Escape, Return };

// A window: a plain C++ object that owns or borrows a system window. The
// object lives before and after its window; every call on an object without
// a window does nothing and answers as for a hidden, empty window.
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

    // Borrows a window made elsewhere (a dialog's control); DestroyWindow
    // still destroys it, the object's end does not.
    void Attach(QWidget* window);
    void Detach();
    QWidget* GetSafeHwnd() const;
    bool HasWindow() const { return GetSafeHwnd() != nullptr; }
    // The object that made or first borrowed a window; null for foreign ones.
    static CWnd* FromHandle(QWidget* window);
    CWnd* GetParent() const;

    intptr_t GetDlgCtrlID() const;
    Rect GetWindowRect() const;         // screen coordinates
    Rect GetWindowRectInParent() const; // the parent's client coordinates
    Rect GetClientRect() const;         // inside the edge, origin 0,0
    void MoveWindow(const Rect& rect, bool repaint = true);
    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void SetForegroundWindow();

    void Invalidate();
    void UpdateWindow(); // paints now whatever is invalid
    bool IsPainting() const;

    // Timers fire OnTimer(id) from the event loop until killed.
    bool SetTimer(uintptr_t id, unsigned milliseconds);
    bool KillTimer(uintptr_t id);
    bool HasTimer(uintptr_t id) const;

protected:
    virtual void OnPaint() {}
    // Runs before each paint; the window class has no background brush, so
    // the default erases nothing. Returns nonzero when it erased.
    virtual int OnEraseBkgnd(CDC* dc);
    virtual void OnTimer(uintptr_t id);
    // The close box; the default destroys the window.
    virtual void OnClose();
    virtual bool OnKeyDown(VirtualKey key);

    // Adopts a window made by a derived class's own creation.
    void TakeOwnership(QWidget* window);

private:
    friend class LayerWidget;
    friend class CPaintDC;
    friend class WindowEvents;
    struct Link;
    std::unique_ptr<Link> link;
};

} // namespace platform
