#pragma once

#include <mutex>
#include <utility>

namespace platform {

// One replaceable function of the layer (a sink, a launcher) that tests swap
// for a double. Reads take a copy, so a call runs outside the lock and may
// itself swap the slot.
template <typename Function>
class HookSlot {
public:
    Function Get() const
    {
        std::lock_guard<std::mutex> guard(lock);
        return function;
    }

    // Installs `next` and returns what it replaces.
    Function Replace(Function next)
    {
        std::lock_guard<std::mutex> guard(lock);
        std::swap(function, next);
        return next;
    }

private:
    mutable std::mutex lock;
    Function function;
};

} // namespace platform
