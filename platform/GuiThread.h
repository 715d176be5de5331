#pragma once

#include <functional>

namespace platform {

// True on the thread that runs the GUI event loop (without a Qt application:
// the process's main thread).
bool IsGuiThread();

// Queues the task to run on the GUI thread the next time its event loop
// turns, and returns at once: the caller never waits for the GUI thread.
// False, with the task dropped, when no event loop exists to run it.
bool PostToGuiThread(std::function<void()> task);

// Tests replace both answers, e.g. with platform::testing::GuiTaskQueue;
// empty functions restore the real ones.
struct GuiThreadDouble {
    std::function<bool()> isGuiThread;
    std::function<bool(std::function<void()>)> post;
};
// Returns the double it replaces.
GuiThreadDouble SetGuiThreadDouble(GuiThreadDouble replacement);

} // namespace platform
