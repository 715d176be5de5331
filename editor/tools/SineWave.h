#pragma once

#include <array>
#include <cstdint>

#include "SampleLayout.h"

// The generated insert of the sine wave tool. The period in frames is a
// 32-bit float: the wave restarts every whole period, while the angle uses
// the period as it is. The samples are formed in extended precision
// (long double), truncated toward zero and held to the sample range, so a
// level above 0 dB clips rather than wraps.

// Index 0 is the left channel, 1 the right; a mono insert uses the left.
struct SineWaveParameters {
    std::array<float, 2> levelPercent{56.2341f, 56.2341f};
    std::array<float, 2> frequency{220, 220};
    std::array<float, 2> phaseDegrees{0, 0};
    uint32_t sampleRate = 44100;
};

// Writes `length` bytes of the wave, from its frame `firstFrame`, to
// `target`; an insert written in parts gives the same wave as in one.
void WriteSineWave(const SineWaveParameters& parameters, SampleLayout layout, uint8_t* target, uint32_t length,
                   uint64_t firstFrame = 0);
