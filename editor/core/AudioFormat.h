#pragma once

#include <cstdint>

// The highest sample rate the editor takes in or plays. Devices stop well
// below it, and nothing is sized from a rate above it: a damaged header's
// rate would otherwise ask for buffers of gigabytes.
inline constexpr int32_t MAX_SAMPLE_RATE = 384000;

// The format of PCM audio, as a temp audio file records it.
struct AudioFormat {
    int16_t bits = 0;
    int16_t channels = 0;
    int32_t sampleRate = 0;

    // Bytes per frame.
    int BlockAlign() const { return bits / 8 * channels; }
    bool HasEditableSamples() const { return (bits == 8 || bits == 16) && (channels == 1 || channels == 2); }
    bool HasEditableRate() const { return sampleRate > 0 && sampleRate <= MAX_SAMPLE_RATE; }
};
