#pragma once

#include <cstdint>

#include "platform/Wnd.h"

namespace platform {

// Hands a window the message of a system event now, as its window procedure
// would get it; for the layer's own shutdown and for tests of code that
// waits on a timer or a close box.
class WindowEvents {
public:
    static void Timer(CWnd& window, uintptr_t id) { window.SendMessage(WM_TIMER, id, 0); }
    static void Close(CWnd& window) { window.SendMessage(WM_CLOSE, 0, 0); }
};

} // namespace platform
