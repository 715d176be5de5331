#pragma once

#include <functional>
#include <thread>

#include "AutoResetEvent.h"

// One channel's worker thread: Wake hands it the current block through its
// start event, WaitDone takes the block back through its done event. A
// worker whose thread could not be started runs the routine inline on the
// caller's thread instead, so no caller ever waits on a thread that is not
// there.
class CChannelWorker {
public:
    CChannelWorker() = default;
    CChannelWorker(const CChannelWorker&) = delete;
    CChannelWorker& operator=(const CChannelWorker&) = delete;
    ~CChannelWorker();

    // Starts the thread; false when it could not be created (the routine
    // then runs inline).
    bool Start(std::function<void()> routine);
    void Wake();
    void WaitDone();
    // Asks the thread to end, wakes it and joins it; inline from then on.
    void Stop();
    bool IsRunning() const { return m_Thread.joinable(); }

private:
    void Loop();

    std::function<void()> m_Routine;
    CAutoResetEvent m_Start;
    CAutoResetEvent m_Done;
    // Written before the start event is set and read after the wait, so the
    // event orders it.
    bool m_bStopRequested = false;
    std::thread m_Thread;
};
