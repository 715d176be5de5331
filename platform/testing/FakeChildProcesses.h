#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ChildProcess.h"
#include "platform/HookSlot.h"

namespace platform::testing {

// Stands in for every program the layer would start and wait for. Each
// start takes the next queued behaviour (a program that ends at its first
// wait with exit code 0 when none is queued) and is recorded; its waits
// return at once, so a wait of half an hour costs nothing.
class FakeChildProcesses {
public:
    struct Behaviour {
        int startError = 0;         // errno of a start that fails; 0 starts it
        int timeouts = 0;           // waits that time out before it ends; -1 never ends
        uint32_t exitCode = 0;      // when it ends by itself
        std::function<void(int wait)> onWait; // runs at each wait, counted from 1
    };
    struct Record {
        std::vector<std::string> arguments;
        int waits = 0;
        std::vector<uint32_t> waitMilliseconds; // the distinct lengths asked for
        bool terminated = false;
        uint32_t terminateCode = 0;
        bool released = false; // the handle was closed
    };

    FakeChildProcesses();
    ~FakeChildProcesses();
    FakeChildProcesses(const FakeChildProcesses&) = delete;
    FakeChildProcesses& operator=(const FakeChildProcesses&) = delete;

    void Queue(Behaviour behaviour);
    // Every start, failed ones included, in order.
    const std::vector<std::shared_ptr<Record>>& Starts() const { return starts; }

private:
    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments, int* error);

    std::vector<Behaviour> queued;
    std::vector<std::shared_ptr<Record>> starts;
    ScopedHook<ChildProcessStarter> installed;
};

} // namespace platform::testing
