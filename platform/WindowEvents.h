#pragma once

#include <cstdint>

#include "platform/Wnd.h"

namespace platform {

// Delivers the system's events to a window's handlers: the layer's own
// windows use it, and so do the test drivers to stand in for the user.
class WindowEvents {
public:
    static void Timer(CWnd& window, uintptr_t id) { window.OnTimer(id); }
    static void Close(CWnd& window) { window.OnClose(); }
    static bool Key(CWnd& window, VirtualKey key) { return window.OnKeyDown(key); }
    static int EraseBackground(CWnd& window, CDC* dc) { return window.OnEraseBkgnd(dc); }
    static void Paint(CWnd& window) { window.OnPaint(); }
};

} // namespace platform
