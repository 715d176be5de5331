#include "InvertDialog.h"

CInvertDialog::CInvertDialog()
{
    m_bHasChannels = 1;
}

// Modulo the sample width: 8-bit 0 and 16-bit -32768 have no opposite and stay.
int CInvertDialog::OutputSample(const uint8_t* range, uint32_t index, uint32_t, int channel) const
{
    const int value = SampleAt(range, index, channel);
    if (!Processed(channel))
        return value;
    return bits == 8 ? (256 - value) & 0xFF : int16_t(uint16_t(-value));
}
