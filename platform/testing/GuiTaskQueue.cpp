/*
 * Takes over the GUI thread hook and keeps posted tasks in a locked queue until RunPending runs
 * them, oldest first, on the calling thread.
 */
#include "platform/testing/GuiTaskQueue.h"

namespace platform::testing {

GuiTaskQueue::GuiTaskQueue()
    : guiThread(std::this_thread::get_id()),
      installed(SetGuiThreadDouble, GuiThreadDouble{[this] { return std::this_thread::get_id() == guiThread; },
                                                    [this](std::function<void()> task) {
                                                        std::lock_guard<std::mutex> guard(lock);
                                                        tasks.push_back(std::move(task));
                                                        return true;
                                                    }})
{
}

// Members end in reverse order, so `installed`, declared last, goes before the queue and lock its
// lambdas use.
GuiTaskQueue::~GuiTaskQueue() = default;

size_t GuiTaskQueue::Pending() const
{
    std::lock_guard<std::mutex> guard(lock);
    return tasks.size();
}

void GuiTaskQueue::RunPending()
{
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (tasks.empty())
                return;
            task = std::move(tasks.front());
            tasks.pop_front();
        }
        // Runs with the lock released, so a task can post another without deadlock.
        task();
    }
}

} // namespace platform::testing
