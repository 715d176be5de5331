#include "AutoResetEvent.h"

void CAutoResetEvent::Set()
{
    if (m_State.exchange(kSet, std::memory_order_acq_rel) == kClearWithSleeper)
        m_State.notify_one();
}

void CAutoResetEvent::Wait()
{
    uint32_t state = m_State.load(std::memory_order_relaxed);
    for (;;) {
        if (state == kSet) {
            if (m_State.compare_exchange_weak(state, kClear, std::memory_order_acquire))
                return;
            continue;
        }
        // Say a sleeper is here before sleeping, so that Set wakes it.
        if (state == kClear && !m_State.compare_exchange_weak(state, kClearWithSleeper, std::memory_order_relaxed))
            continue;
        m_State.wait(kClearWithSleeper, std::memory_order_relaxed);
        state = m_State.load(std::memory_order_relaxed);
    }
}
