/*
 * Keeps the signal in a flag under a mutex, so a Set made before Wait is not lost.
 */
#include "AutoResetEvent.h"

void CAutoResetEvent::Set()
{
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_bSignalled = true;
    }
    m_Changed.notify_one();
}

void CAutoResetEvent::Wait()
{
    std::unique_lock<std::mutex> guard(m_Lock);
    // The predicate sends a spurious wakeup back to waiting.
    m_Changed.wait(guard, [this] { return m_bSignalled; });
    m_bSignalled = false;
}
