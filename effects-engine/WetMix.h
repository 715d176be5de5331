#pragma once

#include <cstdint>

// The chorus and flange's wet mix over a run of frames, on the widest
// vector instructions the processor has. Every width gives the same bits.
namespace wetmix {

// Zeroed frames the delay line needs before and after it, never written:
// the vector reads load frames on either side of the positions they read.
inline constexpr uint32_t kLinePadding = 32;

// The instruction sets a run may use, narrowest first.
enum class Width { Plain, Avx2, Avx512 };

// The widest set this processor runs.
Width Widest();

// Wet frames read..read + count - 1 of a block, in place over their input
// `samples`, the LFO values `lfo` in a row: each output is dry x input plus
// wet x the delay line (`line`, zeroed frames on either side) read
// lfo x depth frames past its position, between the two frames there by
// straight line, truncated to 16 bits. `slope` is the LFO table's largest
// step between neighbouring entries. `width` is at most Widest().
void MixRun(Width width, const float* lfo, float depth, uint32_t read, const int16_t* line, int16_t* samples,
            uint32_t count, float wet, float dry, float slope);

} // namespace wetmix
