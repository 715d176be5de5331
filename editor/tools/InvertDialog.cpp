#include "InvertDialog.h"

CInvertDialog::CInvertDialog() : CSampleToolDialog(IDD_INVERT)
{
    m_bHasChannels = 1;
}

// Modulo the sample width: 8-bit 0 and 16-bit -32768 have no opposite and stay.
void CInvertDialog::OutputFrames(const uint8_t* range, uint8_t* out, uint32_t first, uint32_t count, uint32_t) const
{
    const bool inverted[2] = {Processed(0), Processed(1)};
    MapFrames(range, out, first, count, [&](auto in, size_t index, int channel) {
        const int value = in.At(index, channel);
        if (!inverted[channel])
            return value;
        if constexpr (decltype(in)::EIGHT_BIT)
            return (256 - value) & 0xFF;
        else
            return int(int16_t(uint16_t(-value)));
    });
}
