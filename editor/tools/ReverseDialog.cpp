#include "ReverseDialog.h"

CReverseDialog::CReverseDialog() : CSampleToolDialog(IDD_REVERSE)
{
    m_bHasChannels = 1;
}

void CReverseDialog::OutputFrames(const uint8_t* range, uint8_t* out, uint32_t first, uint32_t count,
                                  uint32_t frames) const
{
    const bool reversed[2] = {Processed(0), Processed(1)};
    MapFrames(range, out, first, count, [&](auto in, size_t index, int channel) {
        return in.At(reversed[channel] ? frames - 1 - index : index, channel);
    });
}
