#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "OutsideDecoderCalls.h"

// The kinds of file the outside decoders take, their fixtures (half a
// second of the stereo test tone at 44.1 kHz, made once per test program)
// and one call that says whether a decode succeeded and left its output in
// the state its result promises.
enum class DecoderKind { Wave, Mp3, Wma };

const std::vector<uint8_t>& FixtureOf(DecoderKind kind);
const std::vector<uint8_t>& OggFixture();
const char* ExtensionOf(DecoderKind kind);

inline constexpr int kFixtureRate = 44100;
inline constexpr int kFixtureFrames = kFixtureRate / 2;
inline constexpr double kFixtureAmplitude = 12000;

// Half a second of the test tone in mono at 22.05 kHz and in stereo at
// 44.1 kHz, for the tests that check samples.
struct ToneCase {
    int channels;
    int rate;
    int Frames() const { return rate / 2; }
};
inline constexpr ToneCase kToneCases[] = {{1, 22050}, {2, 44100}};

// Decodes `source` into `output`. `fault` says what is wrong when the
// output does not match the result (after a failure the output must be as
// OutputUntouched says). A decode that ended early has decoded too.
struct DecodeCheck {
    bool decoded = false;
    bool endedEarly = false;
    std::string fault;
};
DecodeCheck DecodeAndCheckOutput(OutsideDecoderCalls& calls, DecoderKind kind, const std::string& source,
                                 const std::string& output, bool outputExisted);
