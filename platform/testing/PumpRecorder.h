#pragma once

#include <functional>
#include <map>

#include "platform/HookSlot.h"
#include "platform/MessagePump.h"

namespace platform::testing {

// Counts the turns of the message pump while it lives, and can act at a
// chosen turn as if the user did something then (a click on Cancel).
class PumpRecorder {
public:
    PumpRecorder();
    ~PumpRecorder();
    PumpRecorder(const PumpRecorder&) = delete;
    PumpRecorder& operator=(const PumpRecorder&) = delete;

    int Calls() const { return calls; }
    // Runs `action` during the `turn`-th call (counted from 1).
    void AtTurn(int turn, std::function<void()> action);

private:
    int calls = 0;
    std::map<int, std::function<void()>> actions;
    ScopedHook<PumpHook> installed;
};

} // namespace platform::testing
