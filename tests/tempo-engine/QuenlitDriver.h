#pragma once

// Drives CQuenlit the way Editor's pitch shift and stretch/compress do, and
// makes the signals the tests and the benchmark feed it. Shared by
// tests/tempo-engine and bench/tempo-engine.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "quenlit.h"

inline constexpr uint32_t kEditorBlockFrames = 2048;

// Sets up an object as Editor does: channels and output block written
// directly, the factor set, then the frequency, then Init.
template <class SetFactor>
inline void SetUpLikeEditor(CQuenlit& q, int16_t channels, uint32_t frequency, SetFactor setFactor)
{
    q.m_channels = channels;
    q.m_outputBlock = kEditorBlockFrames;
    setFactor(q);
    q.m_frequency = frequency;
    q.Init();
}

// Runs `frames` interleaved frames through q block by block: ask for input,
// take it from read(position, count) (count frames from frame `position` on,
// valid until the next read; null when they cannot be had), pass it, hand
// the output to sink(samples, frames), call afterBlock(q, share of the input
// consumed); then drain with FlushStorage until a call hands out less than a
// block. Returns the frames handed out; *drained (when given) counts those
// of the drain.
template <class Read, class AfterBlock, class Sink>
inline uint64_t DriveLikeEditorFrom(CQuenlit& q, uint32_t frames, Read read, AfterBlock afterBlock, Sink sink,
                                    uint64_t* drained = nullptr)
{
    const uint32_t block = q.m_outputBlock;
    std::vector<int16_t> buffer(size_t(block) * uint32_t(q.m_channels));
    uint64_t total = 0;
    uint32_t position = 0;
    uint32_t made = 0;
    while (position < frames) {
        const uint32_t take = std::min(q.GetMinSamplesNeededForOutput(), frames - position);
        const int16_t* in = read(position, take);
        if (!in || q.ProcessAudio(const_cast<int16_t*>(in), take, buffer.data(), &made) == 0)
            break;
        if (take == 0 && made == 0)
            break; // no progress: the caller's checks will show it
        position += take;
        sink(buffer.data(), made);
        total += made;
        afterBlock(q, float(position) / float(frames));
    }
    const uint64_t body = total;
    do {
        q.FlushStorage(buffer.data(), block, &made);
        sink(buffer.data(), made);
        total += made;
    } while (made == block);
    if (drained)
        *drained = total - body;
    return total;
}

// The same over `frames` frames held at `in`.
template <class AfterBlock, class Sink>
inline uint64_t DriveLikeEditorInto(CQuenlit& q, const int16_t* in, uint32_t frames, AfterBlock afterBlock, Sink sink,
                                    uint64_t* drained = nullptr)
{
    const size_t channels = size_t(q.m_channels);
    auto held = [=](uint32_t position, uint32_t) { return in + size_t(position) * channels; };
    return DriveLikeEditorFrom(q, frames, held, afterBlock, sink, drained);
}

// The same, keeping the whole output.
template <class AfterBlock>
inline std::vector<int16_t> DriveLikeEditor(CQuenlit& q, const int16_t* in, uint32_t frames, AfterBlock afterBlock,
                                            uint64_t* drained = nullptr)
{
    std::vector<int16_t> out;
    const size_t channels = size_t(q.m_channels);
    auto keep = [&](const int16_t* samples, uint32_t made) { out.insert(out.end(), samples, samples + made * channels); };
    DriveLikeEditorInto(q, in, frames, afterBlock, keep, drained);
    return out;
}

// Notes of a few harmonics with a plucked envelope, a bass line and a
// little noise: enough structure that the best-fit search has real work.
inline std::vector<int16_t> MusicLikeSignal(uint32_t frames, uint32_t frequency, int channels)
{
    static const float notes[] = {220.0f, 246.94f, 261.63f, 293.66f, 329.63f, 349.23f, 392.0f, 440.0f};
    std::vector<int16_t> samples(size_t(frames) * channels);
    const uint32_t noteFrames = frequency / 4;
    uint32_t noise = 12345;
    const double twoPi = 6.283185307179586;
    for (uint32_t i = 0; i < frames; ++i) {
        const uint32_t note = i / noteFrames;
        const double t = double(i % noteFrames) / frequency;
        const double pitch = notes[(note * 5) % 8];
        const double envelope = std::exp(-3.0 * t);
        double value = 0.0;
        for (int h = 1; h <= 4; ++h)
            value += envelope * std::sin(twoPi * pitch * h * t) / h;
        value += 0.5 * std::sin(twoPi * 55.0 * (1 + (note / 4) % 3) * double(i) / frequency);
        noise = noise * 1664525u + 1013904223u;
        const double hiss = (double(noise >> 16) / 65536.0 - 0.5) * 0.02;
        for (int c = 0; c < channels; ++c) {
            const double pan = c == 0 ? 1.0 : 0.8;
            samples[size_t(i) * channels + c] = int16_t(std::lround((value * pan + hiss) * 9000.0));
        }
    }
    return samples;
}
