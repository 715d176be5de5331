#pragma once

#include <functional>

namespace platform {

// One bounded turn of the event loop for work that runs on the GUI thread:
// what is waiting now (a paint, a timer, a click) is handled, and the call
// returns without waiting for more. Qt cannot hand out a single event, so
// one non-waiting pass is the turn; callers keep their commands out of it by
// disabling the main window.
void PumpWaitingMessages();

// Tests watch the pump: the hook runs at each call, before the turn. An
// empty hook removes it; the one replaced is returned.
using PumpHook = std::function<void()>;
PumpHook SetMessagePumpHook(PumpHook hook);

} // namespace platform
