#include "MuteDialog.h"

CMuteDialog::CMuteDialog() : CSampleToolDialog(IDD_MUTE)
{
    m_bHasChannels = 1;
}

void CMuteDialog::OutputFrames(const uint8_t* range, uint8_t* out, uint32_t first, uint32_t count, uint32_t) const
{
    const bool muted[2] = {Processed(0), Processed(1)};
    const int silence = Silence();
    MapFrames(range, out, first, count, [&](auto in, size_t index, int channel) {
        return muted[channel] ? silence : in.At(index, channel);
    });
}
