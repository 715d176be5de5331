#pragma once

#include <cstdint>

// The format of PCM audio, as a temp audio file records it.
struct AudioFormat {
    int16_t bits = 0;
    int16_t channels = 0;
    int32_t sampleRate = 0;

    // Bytes per frame.
    int BlockAlign() const { return bits / 8 * channels; }
};
