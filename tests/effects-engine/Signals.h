#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "Sorvex.h"

// Test signals and the common set-up of a chain, as the editor drives it.
namespace signals {

inline std::vector<int16_t> Impulse(uint32_t frames, uint32_t at, int16_t value)
{
    std::vector<int16_t> samples(frames, 0);
    samples[at] = value;
    return samples;
}

inline std::vector<int16_t> Sine(uint32_t frames, double hz, double amplitude, double rate = 44100.0)
{
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = int16_t(std::lround(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / rate)));
    return samples;
}

// A deterministic full-band signal: a few sines and a pseudo-random part.
inline std::vector<int16_t> Mixture(uint32_t frames, uint32_t seed = 1)
{
    std::vector<int16_t> samples(frames);
    uint32_t state = seed;
    for (uint32_t i = 0; i < frames; ++i) {
        state = state * 1664525u + 1013904223u;
        const double noise = double(int32_t(state >> 16) - 32768) / 32768.0;
        const double t = double(i) / 44100.0;
        const double value = 9000.0 * std::sin(2 * std::numbers::pi * 220.0 * t)
            + 6000.0 * std::sin(2 * std::numbers::pi * 3100.0 * t) + 4000.0 * noise;
        samples[i] = int16_t(std::lround(value));
    }
    return samples;
}

inline std::vector<int16_t> Interleave(const std::vector<int16_t>& left, const std::vector<int16_t>& right)
{
    std::vector<int16_t> samples(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i) {
        samples[2 * i] = left[i];
        samples[2 * i + 1] = right[i];
    }
    return samples;
}

inline std::vector<int16_t> Channel(const std::vector<int16_t>& interleaved, int channel)
{
    std::vector<int16_t> samples(interleaved.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = interleaved[2 * i + channel];
    return samples;
}

inline double Rms(const std::vector<int16_t>& samples, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(to - from));
}

// FNV-1a over the samples' bytes, low byte first: one number that changes
// with any sample of the output.
inline uint64_t Fingerprint(const std::vector<int16_t>& samples)
{
    uint64_t hash = 14695981039346656037ull;
    for (const int16_t sample : samples) {
        const uint16_t bits = uint16_t(sample);
        for (const uint8_t byte : {uint8_t(bits & 0xFF), uint8_t(bits >> 8)}) {
            hash ^= byte;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// Sets up a chain the way the editor does and adds one effect.
inline int16_t AddConfigured(CSorvex& sorvex, uint32_t type, int16_t channels, uint32_t output,
                             uint32_t maxInput, void* init = nullptr)
{
    sorvex.SetSizeOutputBufferSample(output);
    sorvex.SetSizeMaxInputBufferSample(maxInput);
    sorvex.SetChannels(channels);
    int16_t number = -1;
    sorvex.AddEffect(type, &number, init);
    return number;
}

// Runs `input` (interleaved) through the chain in blocks of `block` frames.
inline std::vector<int16_t> RunInBlocks(CSorvex& sorvex, std::vector<int16_t> input, int channels,
                                        uint32_t block)
{
    const uint32_t frames = uint32_t(input.size() / channels);
    for (uint32_t at = 0; at < frames; at += block) {
        const uint32_t count = std::min(block, frames - at);
        sorvex.ProcessAudio(input.data() + size_t(at) * channels, count);
    }
    return input;
}

} // namespace signals
