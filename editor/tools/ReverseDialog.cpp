#include "ReverseDialog.h"

CReverseDialog::CReverseDialog()
{
    m_bHasChannels = 1;
}

int CReverseDialog::OutputSample(const uint8_t* range, uint32_t index, uint32_t frames, int channel) const
{
    return SampleAt(range, Processed(channel) ? frames - 1 - index : index, channel);
}
