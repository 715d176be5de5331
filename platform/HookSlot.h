#pragma once

#include <mutex>
#include <utility>

namespace platform {

// One replaceable function of the layer (a sink, a launcher, a clock) that
// tests swap for a double. Reads take a copy, so a call runs outside the
// lock and may itself swap the slot.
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

// Installs a replacement through one of the layer's setters (each returns
// what it replaced) for the life of the object, and puts the previous one
// back at the end, so nested doubles and a failing test leave no trace.
template <typename Function>
class ScopedHook {
public:
    using Setter = Function (*)(Function);

    ScopedHook(Setter set, Function replacement) : set(set), previous(set(std::move(replacement))) {}
    ~ScopedHook() { set(std::move(previous)); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    Setter set;
    Function previous;
};

} // namespace platform
