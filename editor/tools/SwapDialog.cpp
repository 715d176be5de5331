#include "SwapDialog.h"

CSwapDialog::CSwapDialog() : CSampleToolDialog(IDD_SWAP) {}

// The command refuses mono documents; should one arrive it is copied unchanged.
void CSwapDialog::OutputFrames(const uint8_t* range, uint8_t* out, uint32_t first, uint32_t count, uint32_t) const
{
    const bool stereo = channels == 2;
    MapFrames(range, out, first, count, [stereo](auto in, size_t index, int channel) {
        return in.At(index, stereo ? 1 - channel : channel);
    });
}
