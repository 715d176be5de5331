/*
 * Runs a routine once per Wake, on its own thread or inline when there is none. Each Wake needs
 * its WaitDone before the next, since the events do not count.
 */
#include "ChannelWorker.h"

#include <system_error>

CChannelWorker::~CChannelWorker()
{
    Stop();
}

bool CChannelWorker::Start(std::function<void()> routine)
{
    // Replaced even while the thread runs, so call this only between WaitDone and the next Wake.
    m_Routine = std::move(routine);
    if (m_Thread.joinable())
        return true;
    m_bStopRequested = false;
    try {
        m_Thread = std::thread(&CChannelWorker::Loop, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CChannelWorker::Wake()
{
    if (m_Thread.joinable())
        m_Start.Set();
    else if (m_Routine)
        m_Routine();
}

void CChannelWorker::WaitDone()
{
    if (m_Thread.joinable())
        m_Done.Wait();
}

void CChannelWorker::Stop()
{
    if (!m_Thread.joinable())
        return;
    m_bStopRequested = true;
    m_Start.Set();
    m_Thread.join();
}

void CChannelWorker::Loop()
{
    for (;;) {
        m_Start.Wait();
        // Stopping signals no done event, so no WaitDone may be pending.
        if (m_bStopRequested)
            return;
        m_Routine();
        m_Done.Set();
    }
}
