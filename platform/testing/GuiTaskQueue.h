#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/GuiThread.h"
#include "platform/HookSlot.h"

namespace platform::testing {

// Stands in for the GUI event loop while it lives: the thread that made it
// is the GUI thread, posted tasks wait in a queue, and RunPending runs them
// as the loop would.
class GuiTaskQueue {
public:
    GuiTaskQueue();
    ~GuiTaskQueue();
    GuiTaskQueue(const GuiTaskQueue&) = delete;
    GuiTaskQueue& operator=(const GuiTaskQueue&) = delete;

    size_t Pending() const;
    void RunPending(); // on the GUI thread; tasks posted meanwhile run too

private:
    mutable std::mutex lock;
    std::deque<std::function<void()>> tasks;
    std::thread::id guiThread;
    ScopedHook<GuiThreadDouble> installed;
};

} // namespace platform::testing
