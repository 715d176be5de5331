#pragma once

namespace platform {

// Marks the time a window's handler runs for an event of the system: a
// window destroyed meanwhile may still be in use below the handler, so it
// goes only when the event loop next turns; at any other time it goes at once.
class DispatchScope {
public:
    DispatchScope();
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

    static bool Active();
};

} // namespace platform
