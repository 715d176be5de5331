/*
 * Looks up a stem's record size and keeps each preset as bytes in one fixed buffer. FromBytes
 * builds a zeroed record and lays the file's bytes over it; Name and SetName work on the 128 bytes
 * at its front.
 */
#include "FXPresetRecord.h"

#include <algorithm>

namespace {

struct StemSize {
    const char* stem;
    size_t size;
};

const StemSize STEM_SIZES[] = {
    {"fade", sizeof(FadePresetLayout)},
    {"echo", sizeof(EchoPresetLayout)},
    {"reverb", sizeof(EchoPresetLayout)},
    {"multivoice", sizeof(MultiVoicePresetLayout)},
    {"chorus", sizeof(ChorusPresetLayout)},
    {"flange", sizeof(ChorusPresetLayout)},
    {"equalizer", sizeof(EqualizerPresetLayout)},
    {"pitch_shift", sizeof(PitchShiftPresetLayout)},
    {"stretch_compress", sizeof(StretchCompressPresetLayout)},
    {"SineWave", sizeof(SineWavePresetLayout)},
};

} // namespace

size_t PresetRecordSize(const char* stem)
{
    for (const StemSize& entry : STEM_SIZES)
        if (std::strcmp(entry.stem, stem) == 0)
            return entry.size;
    return 0;
}

FXPresetRecord::FXPresetRecord(size_t size) : size(std::min(size, PRESET_RECORD_MAX_BYTES)) {}

FXPresetRecord FXPresetRecord::FromBytes(const uint8_t* from, size_t got, size_t size)
{
    FXPresetRecord record(size);
    // Bounded by the clamped size, so surplus input is ignored; 100 bytes of a 168-byte fade
    // record leave the last 68 zero.
    std::memcpy(record.bytes.data(), from, std::min(got, record.size));
    record.bytes[PRESET_NAME_BYTES - 1] = 0;
    return record;
}

std::string FXPresetRecord::Name() const
{
    const char* name = reinterpret_cast<const char*>(bytes.data());
    return std::string(name, strnlen(name, PRESET_NAME_BYTES - 1));
}

void FXPresetRecord::SetName(const std::string& name)
{
    const size_t length = std::min(name.size(), PRESET_NAME_BYTES - 1);
    // Clearing the whole field first keeps the tail of a longer old name from reaching the file.
    std::fill(bytes.begin(), bytes.begin() + PRESET_NAME_BYTES, uint8_t(0));
    std::memcpy(bytes.data(), name.data(), length);
}
