#pragma once

#include <cstdint>

// The fixed records that cross into the library by untyped pointer. Their
// layout is the interface: fields in this order, no padding, sizes checked
// below. The library copies every record and keeps no pointer to it.

// Echo (type 1). Gains are linear factors; the tap gain falls by
// decay x first gain per tap; delays in ms at 44100 frames per second.
struct Sorvex_Echo_Parameters {
    float dryGainLeft;
    float dryGainRight;
    float firstGainLeft;
    float firstGainRight;
    float decayLeft;
    float decayRight;
    float delayLeft;
    float delayRight;
};

// Reverb (type 2): the echo's eight fields, then a second delay per channel
// (ms) that is stored and handed back but not used.
struct Sorvex_Reverb_Parameters {
    float dryGainLeft;
    float dryGainRight;
    float firstGainLeft;
    float firstGainRight;
    float decayLeft;
    float decayRight;
    float delayLeft;
    float delayRight;
    float secondDelayLeft;
    float secondDelayRight;
};

// Chorus (type 3) and flange (type 4). The LFO table starts at
// phase x pi / 360 radians; delay and depth in ms.
struct Sorvex_Phaser_Parameters {
    float dryGainLeft;
    float dryGainRight;
    float wetGainLeft;
    float wetGainRight;
    float lfoFrequencyLeft;
    float lfoFrequencyRight;
    float lfoPhaseLeft;
    float lfoPhaseRight;
    float delayLeft;
    float delayRight;
    float depthLeft;
    float depthRight;
};

inline constexpr int kSorvexEqualizerBands = 10;

// Equalizer (type 6) init record: band frequencies in Hz, ascending, then
// the FFT length (a power of two from 4 to 8192).
struct Sorvex_Equalizer_Init {
    uint32_t bandFrequency[kSorvexEqualizerBands];
    uint32_t fftLength;
};

// Equalizer parameters: curve mode 1 interpolates logarithmically between
// the bands, any other value linearly; gains are linear factors.
struct Sorvex_Equalizer_Parameters {
    int32_t curveMode;
    float leftGain[kSorvexEqualizerBands];
    float rightGain[kSorvexEqualizerBands];
};

// One point of a volume envelope (type 7). The envelope computes the frame
// position: trunc(position / divisor x scale + 0.5).
struct Sorvex_Level_Entry {
    uint32_t callerWord;
    float position;
    float volume;
    uint32_t scale;
    uint32_t sample;
};

// Volume envelope parameters: the stream position of the next block, a word
// kept for the caller, and the divisor of the points' positions.
struct Sorvex_Levels_Parameters {
    uint32_t startSample;
    uint32_t reserved;
    float divisor;
};

static_assert(sizeof(Sorvex_Echo_Parameters) == 32);
static_assert(sizeof(Sorvex_Reverb_Parameters) == 40);
static_assert(sizeof(Sorvex_Phaser_Parameters) == 48);
static_assert(sizeof(Sorvex_Equalizer_Init) == 44);
static_assert(sizeof(Sorvex_Equalizer_Parameters) == 84);
static_assert(sizeof(Sorvex_Level_Entry) == 20);
static_assert(sizeof(Sorvex_Levels_Parameters) == 12);

// Effect type codes of AddEffect; there is no type 5.
inline constexpr uint32_t kSorvexEcho = 1;
inline constexpr uint32_t kSorvexReverb = 2;
inline constexpr uint32_t kSorvexChorus = 3;
inline constexpr uint32_t kSorvexFlange = 4;
inline constexpr uint32_t kSorvexEqualizer = 6;
inline constexpr uint32_t kSorvexLevels = 7;
