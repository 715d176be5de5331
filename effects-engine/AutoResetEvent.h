#pragma once

#include <atomic>
#include <cstdint>

// A signal that releases one waiter and then clears itself. Setting an
// event that is already set leaves it set once: two sets before a wait
// release that wait only, never a second one. One thread waits on an event
// at a time.
//
// No lock: the state is one atomic word, a waiter sleeps on it (the
// standard library watches it briefly first), and Set makes a system call
// only when the waiter has gone to sleep.
class CAutoResetEvent {
public:
    void Set();
    // Blocks until the event is set, then clears it.
    void Wait();

private:
    enum : uint32_t { kClear, kSet, kClearWithSleeper };
    std::atomic<uint32_t> m_State{kClear};
};
