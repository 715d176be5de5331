/*
 * Runs a block's channels in turn on the caller's thread when the block is small, otherwise in
 * parallel on their workers; either way RunChannels returns once they are done.
 */
#include "ThreadedEffect.h"

#include "ReportError.h"

CThreadedEffect::CThreadedEffect(uint32_t type, const char* sourceFile, uint32_t largestBlockHere)
    : CEffect(type), m_pSourceFile(sourceFile), m_nLargestBlockHere(largestBlockHere)
{
}

CThreadedEffect::~CThreadedEffect()
{
    StopWorkers();
}

void CThreadedEffect::StartWorker(int channel)
{
    if (!m_Workers[channel].Start([this, channel] { ProcessChannel(channel); }))
        ReportError(m_pSourceFile, __LINE__, "");
}

void CThreadedEffect::RunChannels(int channels)
{
    if (m_nBlock <= m_nLargestBlockHere) {
        for (int c = 0; c < channels; ++c)
            ProcessChannel(c);
        return;
    }
    // All workers are woken before the first wait; waiting inside this loop would make the
    // channels run one after another.
    for (int c = 0; c < channels; ++c)
        m_Workers[c].Wake();
    for (int c = 0; c < channels; ++c)
        m_Workers[c].WaitDone();
}

void CThreadedEffect::StopWorkers()
{
    for (CChannelWorker& worker : m_Workers)
        worker.Stop();
}

bool CThreadedEffect::WorkersRunning() const
{
    return m_Workers[0].IsRunning() || m_Workers[1].IsRunning();
}
