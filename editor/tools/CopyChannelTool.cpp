/*
 * Builds each output frame of a stereo range from one channel of the input.
 */
#include "SampleBlock.h"
#include "SampleTool.h"

namespace {

// A mono document is copied unchanged.
void CopyChannelFrames(const SampleBlock& block, uint8_t* out, uint32_t first, uint32_t count)
{
    const bool stereo = block.channels == 2;
    const int from = block.parameters.copyFrom;
    block.MapFrames(out, first, count, [stereo, from](auto in, size_t index, int channel) {
        // With copyFrom 0 both output channels read channel 0, so the left keeps its samples.
        return in.At(index, stereo ? from : channel);
    });
}

} // namespace

const SampleTool COPY_CHANNEL_TOOL{"CCopyChannelDialog", "Failed to open read to target file: ", false,
                                   &CopyChannelFrames};
