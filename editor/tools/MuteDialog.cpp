#include "MuteDialog.h"

CMuteDialog::CMuteDialog()
{
    m_bHasChannels = 1;
}

int CMuteDialog::OutputSample(const uint8_t* range, uint32_t index, uint32_t, int channel) const
{
    return Processed(channel) ? Silence() : SampleAt(range, index, channel);
}
