#pragma once

#include <array>
#include <cstdint>

#include "SampleLayout.h"

// The gain ramp of the fade (and, with different ramps per channel, the
// pan): each channel's gain moves from its starting to its ending volume
// along a linear or logarithmic slope over the range.
//
// Single precision is kept where the tool keeps it: the range length, the
// position t along it and the gains are 32-bit floats. The product of a
// sample and its gain is formed in extended precision (long double) and
// truncated toward zero.

// Index 0 is the left channel, 1 the right; a mono range uses the left.
struct FadeRampParameters {
    std::array<float, 2> startPercent{100, 100};
    std::array<float, 2> endPercent{100, 100};
    bool logarithmic = false;
};

// The gain (a fraction, 1 for full volume) of channel `channel` at byte
// `offset` of a range of `length` bytes. It reaches the ending volume only
// past the range's end.
float FadeRampGain(const FadeRampParameters& parameters, int channel, uint32_t offset, uint32_t length);

// Writes the `length` bytes of `source`, ramped, to `target`. 8-bit
// results lie in 1..255, 16-bit ones in -32700..32700.
void ApplyFadeRamp(const FadeRampParameters& parameters, SampleLayout layout, const uint8_t* source, uint8_t* target,
                   uint32_t length);

// The same for bytes [first, last) of the range only, as a walk that
// reports progress between parts takes it: `source` and `target` point at
// the range's byte `first`.
void ApplyFadeRampPart(const FadeRampParameters& parameters, SampleLayout layout, const uint8_t* source,
                       uint8_t* target, uint32_t first, uint32_t last, uint32_t length);
