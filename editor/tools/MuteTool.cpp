/*
 * Replaces the samples of the processed channels with the block's silence value and copies the
 * others; MUTE_TOOL carries the kernel to its dialog.
 */
#include "SampleBlock.h"
#include "SampleTool.h"

namespace {

void MuteFrames(const SampleBlock& block, uint8_t* out, uint32_t first, uint32_t count)
{
    const bool muted[2] = {block.Processed(0), block.Processed(1)};
    // Asked of the block because the value depends on the sample format, and once, ahead of the
    // per-sample calls.
    const int silence = block.Silence();
    block.MapFrames(out, first, count, [&](auto in, size_t index, int channel) {
        return muted[channel] ? silence : in.At(index, channel);
    });
}

} // namespace

const SampleTool MUTE_TOOL{"CMuteDialog", "Failed to open write map to target file: ", false, &MuteFrames};
