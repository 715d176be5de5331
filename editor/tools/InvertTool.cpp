/*
 * Negates the samples of the processed channels and passes the others through unchanged;
 * INVERT_TOOL carries the kernel to its dialog.
 */
#include "SampleBlock.h"
#include "SampleTool.h"

namespace {

// Modulo the sample width: 8-bit 0 and 16-bit -32768 have no opposite and stay.
void InvertFrames(const SampleBlock& block, uint8_t* out, uint32_t first, uint32_t count)
{
    const bool inverted[2] = {block.Processed(0), block.Processed(1)};
    block.MapFrames(out, first, count, [&](auto in, size_t index, int channel) {
        const int value = in.At(index, channel);
        if (!inverted[channel])
            return value;
        // Mirrored around the centre 128, 100 becomes 156 and 128 stays; 0 gives 256, which the
        // mask brings back to 0.
        if constexpr (decltype(in)::EIGHT_BIT)
            return (256 - value) & 0xFF;
        else
            return int(int16_t(uint16_t(-value)));
    });
}

} // namespace

const SampleTool INVERT_TOOL{"CInvertDialog", "Failed to open write map to target file: ", false, &InvertFrames};
