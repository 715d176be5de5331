#include "SwapDialog.h"

// The command refuses mono documents; should one arrive it is copied unchanged.
int CSwapDialog::OutputSample(const uint8_t* range, uint32_t index, uint32_t, int channel) const
{
    return SampleAt(range, index, channels == 2 ? 1 - channel : channel);
}
