#include "SampleBlock.h"
#include "SampleTool.h"

namespace {

// The command refuses mono documents; should one arrive it is copied unchanged.
void SwapFrames(const SampleBlock& block, uint8_t* out, uint32_t first, uint32_t count)
{
    const bool stereo = block.channels == 2;
    block.MapFrames(out, first, count, [stereo](auto in, size_t index, int channel) {
        return in.At(index, stereo ? 1 - channel : channel);
    });
}

} // namespace

const SampleTool SWAP_TOOL{"CSwapDialog", "Failed to open write map to target file: ", false, &SwapFrames};
