#include "ThreadedEffect.h"

#include "ReportError.h"

CThreadedEffect::CThreadedEffect(uint32_t type, const char* sourceFile)
    : CEffect(type), m_pSourceFile(sourceFile)
{
}

CThreadedEffect::~CThreadedEffect()
{
    StopWorkers();
}

void CThreadedEffect::StartWorker(int channel)
{
    if (channel == 0)
        return;
    if (!m_Worker.Start([this, channel] { ProcessChannel(channel); }))
        ReportError(m_pSourceFile, __LINE__, "");
}

void CThreadedEffect::RunChannels(int channels)
{
    if (channels == 2)
        m_Worker.Wake();
    ProcessChannel(0);
    if (channels == 2)
        m_Worker.WaitDone();
}

void CThreadedEffect::StopWorkers()
{
    m_Worker.Stop();
}

bool CThreadedEffect::WorkersRunning() const
{
    return m_Worker.IsRunning();
}
