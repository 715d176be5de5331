#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The samples of a range of interleaved frames in one format, known at
// compile time so that a tool's per-sample work compiles to a tight loop:
// 8-bit unsigned (uint8_t) or 16-bit signed little-endian (int16_t), mono
// or stereo. The range need not be aligned.
template <typename Sample, int Channels>
struct SampleFrames {
    static constexpr bool EIGHT_BIT = sizeof(Sample) == 1;

    // Channel `channel` of frame `index` as a value: 0..255 or -32768..32767.
    int At(size_t index, int channel) const
    {
        Sample sample;
        std::memcpy(&sample, bytes + (index * Channels + channel) * sizeof(Sample), sizeof sample);
        return sample;
    }

    // Stores `value`, already in the format's range, as channel `channel`
    // of frame `index` of `frames`.
    static void Put(uint8_t* frames, size_t index, int channel, int value)
    {
        const Sample sample = Sample(value);
        std::memcpy(frames + (index * Channels + channel) * sizeof(Sample), &sample, sizeof sample);
    }

    const uint8_t* bytes;
};
