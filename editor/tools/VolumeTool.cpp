#include <algorithm>

#include "SampleBlock.h"
#include "SampleTool.h"

// Products are taken in extended precision, which here means double: a
// 16-bit sample times a float percentage is exact in double, and the
// division by 100 then rounds too little to move the result across a whole
// number, so truncation gives what a long double product gives (single
// precision put one sample value in a few thousand a step off). The
// division bounds this walk, where the other tools only move samples: with
// 256-bit vectors, where the processor has them, it keeps pace with the
// memory. Both builds make the same operations with the same rounding, so
// the same samples. 8-bit keeps clear of 0, 16-bit stays a little inside
// full scale.
__attribute__((target_clones("avx2", "default"))) void VolumeScaleFrames(const SampleBlock& block, uint8_t* out,
                                                                          uint32_t first, uint32_t count)
{
    const double* percent = block.parameters.percent;
    const double scales[2] = {percent[0], percent[block.channels == 1 ? 0 : 1]};
    block.MapFrames(out, first, count, [&](auto in, size_t index, int channel) {
        const int value = in.At(index, channel);
        if constexpr (decltype(in)::EIGHT_BIT)
            return std::clamp(128 + int(double(value - 128) * scales[channel] / 100.0), 1, 255);
        else
            return std::clamp(int(double(value) * scales[channel] / 100.0), -32700, 32700);
    });
}

const SampleTool VOLUME_TOOL{"CVolumeDialog", "Failed to open write map to target file: ", false, &VolumeScaleFrames};
