#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The shape of interleaved PCM frames as the sample kernels see them:
// 8-bit unsigned samples centred at 128, or 16-bit signed little-endian,
// one or two channels. Any other bit depth is taken as 16.
struct SampleLayout {
    int bits = 16;
    int channels = 1;

    constexpr bool EightBit() const { return bits == 8; }
    constexpr int Channels() const { return channels == 2 ? 2 : 1; }
    constexpr uint32_t SampleBytes() const { return EightBit() ? 1 : 2; }
    constexpr uint32_t FrameBytes() const { return SampleBytes() * uint32_t(Channels()); }
    constexpr int Silence() const { return EightBit() ? 128 : 0; }

    // The sample at byte `offset` of `bytes`: 0..255 or -32768..32767.
    int Read(const uint8_t* bytes, size_t offset) const
    {
        if (EightBit())
            return bytes[offset];
        int16_t sample;
        std::memcpy(&sample, bytes + offset, sizeof sample);
        return sample;
    }

    // Stores `value`, already in the format's range, at byte `offset`.
    void Write(uint8_t* bytes, size_t offset, int value) const
    {
        if (EightBit()) {
            bytes[offset] = uint8_t(value);
            return;
        }
        const int16_t sample = int16_t(value);
        std::memcpy(bytes + offset, &sample, sizeof sample);
    }
};
