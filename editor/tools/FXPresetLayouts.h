#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// The records of the preset files, one layout per stem, as the files hold
// them: no header, the records back to back, 32-bit little-endian integers
// and IEEE floats, no padding. The files outlive the program, so every size
// and offset is pinned here. A volume is stored in the form its
// percent-set flag names.
static_assert(std::endian::native == std::endian::little, "preset records are copied as little-endian bytes");

inline constexpr size_t PRESET_NAME_BYTES = 128;

// Lock and the two volume pairs, shared by fade, echo, reverb, multi
// voice, chorus and flange.
struct FXPresetVolumes {
    int32_t lock;
    float volume1[2];
    int32_t volume1Percent[2];
    float volume2[2];
    int32_t volume2Percent[2];
};

struct FadePresetLayout {
    char name[PRESET_NAME_BYTES];
    FXPresetVolumes volumes;
    int32_t slope;
};

// echo and reverb
struct EchoPresetLayout {
    char name[PRESET_NAME_BYTES];
    FXPresetVolumes volumes;
    float delay[2];
    float decline[2];
};

struct MultiVoicePresetLayout {
    char name[PRESET_NAME_BYTES];
    FXPresetVolumes volumes;
    float delay[2];
    int32_t voices;
};

// chorus and flange
struct ChorusPresetLayout {
    char name[PRESET_NAME_BYTES];
    FXPresetVolumes volumes;
    float delay[2];
    float lfoDelay[2];
    float lfoFrequency[2];
    float lfoPhase[2];
};

struct SineWavePresetLayout {
    char name[PRESET_NAME_BYTES];
    int32_t lock;
    float level[2];
    int32_t levelPercent[2];
    float frequency[2];
    float phase[2];
};

struct StretchCompressPresetLayout {
    char name[PRESET_NAME_BYTES];
    int32_t lockInitialFinal;
    float ratio[2];
};

// Only the value of the unit in use is written; the other means nothing.
struct PitchShiftPresetLayout {
    char name[PRESET_NAME_BYTES];
    int32_t lockInitialFinal;
    float initialSemitones;
    float initialRatio;
    float finalSemitones;
    float finalRatio;
    int32_t initialUnit; // 1 semitones, 2 ratio
    int32_t finalUnit;
};

struct EqualizerPresetLayout {
    char name[PRESET_NAME_BYTES];
    int32_t lock;
    int32_t slope;
    float left[10];
    float right[10];
    int32_t leftPercent[10];
    int32_t rightPercent[10];
};

static_assert(sizeof(FXPresetVolumes) == 36 && offsetof(FXPresetVolumes, volume2Percent) == 28);
static_assert(sizeof(FadePresetLayout) == 168 && offsetof(FadePresetLayout, slope) == 164);
static_assert(sizeof(EchoPresetLayout) == 180 && offsetof(EchoPresetLayout, decline) == 172);
static_assert(sizeof(MultiVoicePresetLayout) == 176 && offsetof(MultiVoicePresetLayout, voices) == 172);
static_assert(sizeof(ChorusPresetLayout) == 196 && offsetof(ChorusPresetLayout, lfoDelay) == 172 &&
              offsetof(ChorusPresetLayout, lfoFrequency) == 180 && offsetof(ChorusPresetLayout, lfoPhase) == 188);
static_assert(sizeof(SineWavePresetLayout) == 164 && offsetof(SineWavePresetLayout, frequency) == 148 &&
              offsetof(SineWavePresetLayout, phase) == 156);
static_assert(sizeof(StretchCompressPresetLayout) == 140 && offsetof(StretchCompressPresetLayout, ratio) == 132);
static_assert(sizeof(PitchShiftPresetLayout) == 156 && offsetof(PitchShiftPresetLayout, initialRatio) == 136 &&
              offsetof(PitchShiftPresetLayout, initialUnit) == 148);
static_assert(sizeof(EqualizerPresetLayout) == 296 && offsetof(EqualizerPresetLayout, right) == 176 &&
              offsetof(EqualizerPresetLayout, leftPercent) == 216 && offsetof(EqualizerPresetLayout, rightPercent) == 256);

// The record size of a stem; 0 for a stem without a preset file.
size_t PresetRecordSize(const char* stem);
inline constexpr size_t PRESET_RECORD_MAX_BYTES = sizeof(EqualizerPresetLayout);
