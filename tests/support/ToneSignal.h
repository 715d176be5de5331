#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The test signal: a sine per channel, 440 Hz on the left (and in mono),
// 660 Hz on the right, so a swapped or mis-interleaved channel shows.
struct ToneSignal {
    static constexpr double kLeftHz = 440.0;
    static constexpr double kRightHz = 660.0;

    // Interleaved 16-bit frames at `amplitude` (of 32767).
    static std::vector<int16_t> Make(int frames, int channels, int rate, double amplitude);
    static double FrequencyOf(int channel) { return channel == 0 ? kLeftHz : kRightHz; }
};

// The amplitude of `hz` in one channel of interleaved 16-bit frames
// (Goertzel over whole frames; phase does not matter), in sample units.
double ToneAmplitude(const int16_t* samples, size_t frames, int channels, int channel, double hz, int rate);
// Empty when every channel of the interleaved `samples` holds its own tone
// at `amplitude` within `tolerance` (a fraction of it) and, in stereo, the
// left channel next to nothing of the right one's; else what is wrong.
// `toneFrames` of the frames carry the tone, the rest (a codec's padding)
// silence.
std::string ToneMismatch(const std::vector<int16_t>& samples, int channels, int rate, size_t toneFrames,
                         double amplitude, double tolerance);
// Little-endian 16-bit bytes as samples.
std::vector<int16_t> SamplesOf(const std::vector<uint8_t>& bytes, size_t offset = 0);
std::vector<uint8_t> BytesOf(const std::vector<int16_t>& samples);
