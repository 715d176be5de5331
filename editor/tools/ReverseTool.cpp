/*
 * Supplies the frame callback for reversing, which works out each output sample from its index
 * alone, so blocks can be filled independently.
 */
#include "SampleBlock.h"
#include "SampleTool.h"

namespace {

// An unchecked channel stays in place.
void ReverseFrames(const SampleBlock& block, uint8_t* out, uint32_t first, uint32_t count)
{
    const bool reversed[2] = {block.Processed(0), block.Processed(1)};
    const uint32_t frames = block.frames;
    // With 10 frames, output frame 0 of a reversed channel reads input frame 9.
    block.MapFrames(out, first, count, [&](auto in, size_t index, int channel) {
        return in.At(reversed[channel] ? frames - 1 - index : index, channel);
    });
}

} // namespace

const SampleTool REVERSE_TOOL{"CReverseDialog", "Failed to open write map to target file: ", true, &ReverseFrames};
