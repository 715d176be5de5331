#pragma once

#include <condition_variable>
#include <mutex>

// A signal that releases one waiter and then clears itself. Setting an
// event that is already set leaves it set once: two sets before a wait
// release that wait only, never a second one.
class CAutoResetEvent {
public:
    void Set();
    // Blocks until the event is set, then clears it.
    void Wait();

private:
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    bool m_bSignalled = false;
};
