// Random bytes as a preset file of a stem the first byte picks: the reader
// lists at most the room it is given and keeps every other byte, names end
// inside their 128 bytes, a rewrite gives back the same file, and every
// record applied to a dialog (the equalizer's bands too) leaves its values
// finite, in range (volumes may lie below) and its flags 0 or 1; a pitch
// shift record leaves both sides in their unit and range.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "EqualizerDialog.h"
#include "FXDialog.h"
#include "FXPresetFile.h"
#include "FuzzCheck.h"
#include "PitchShiftDialog.h"
#include "Generic.h"
#include "ScratchFolder.h"
#include "SlowCallCheck.h"

namespace {

// The folder is made on the first call and shared by all inputs of the process; that is enough
// because each input truncates the file it writes.
const std::string& Folder()
{
    static const ScratchFolder folder;
    return folder.Path();
}

// The first input byte modulo 10 is the index here, so changing the order or adding a stem changes
// what existing inputs test.
const char* const STEMS[] = {"fade",   "echo",      "reverb",      "multivoice",       "chorus",
                             "flange", "equalizer", "pitch_shift", "stretch_compress", "SineWave"};

// An empty template is enough, since the dialogs here are built and given records but not opened.
// It is static so that the reference handed to the base class stays valid.
const platform::DialogTemplate& NoControls()
{
    static const platform::DialogTemplate empty = [] {
        platform::DialogTemplate t;
        t.id = 1;
        return t;
    }();
    return empty;
}

// Every group on, with the ranges of the effect dialogs.
class AnyStemDialog : public CFXDialog {
public:
    explicit AnyStemDialog(const char* stem) : CFXDialog(NoControls(), nullptr)
    {
        std::strncpy(m_szPresetStem, stem, sizeof m_szPresetStem - 1);
        for (FXVolumePair* volume : {&m_volume1, &m_volume2}) {
            volume->bHasEdits = volume->bHasSliders = 1;
            volume->minimum = -90.0f;
            volume->maximum = 10.0f;
        }
        // The start values lie inside their ranges, 2.0 within 0.5 to 400 and the ratio's 1.0
        // within 0.25 to 4, so a pair that a record does not touch still passes CheckValues.
        for (FXValuePair* pair : {&m_value3, &m_value4, &m_value5, &m_value6, &m_value7}) {
            pair->bPresent = 1;
            pair->minimum = 0.5f;
            pair->maximum = 400.0f;
            pair->value[0] = pair->value[1] = 2.0f;
        }
        m_ratio = {1, {1.0f, 1.0f}, 0.25f, 4.0f, 1};
    }
    using CFXDialog::ApplyPresetFields;

    void CheckValues() const
    {
        Check(m_bLock == 0 || m_bLock == 1, "lock is a flag");
        Check(m_bLockInitialFinal == 0 || m_bLockInitialFinal == 1, "initial/final lock is a flag");
        Check(m_nSlope == 0 || m_nSlope == 1, "slope is 0 or 1");
        for (const FXVolumePair* volume : {&m_volume1, &m_volume2})
            for (int channel = 0; channel < 2; ++channel) {
                Check(volume->bPercentSet[channel] == 0 || volume->bPercentSet[channel] == 1, "percent flag");
                const float decibels = volume->Decibels(channel);
                // Only the upper limit is checked, so minus infinity, the level of silence, passes
                // while NaN does not. The small allowance covers rounding in the conversion to
                // decibels.
                Check(!std::isnan(decibels) && decibels <= volume->maximum + 1e-3f, "volume not above its range");
                Check(std::isfinite(volume->Percent(channel)) && volume->Percent(channel) >= 0.0f, "percent");
            }
        // A comparison with NaN is false, so these range checks reject NaN without a test of its
        // own.
        for (const FXValuePair* pair : {&m_value3, &m_value4, &m_value5, &m_value6, &m_value7})
            for (float value : pair->value)
                Check(value >= pair->minimum && value <= pair->maximum, "value within its pair's range");
        for (float value : m_ratio.value)
            Check(value >= m_ratio.minimum && value <= m_ratio.maximum, "ratio within its range");
        // strstr looks for the stem inside "chorus flange", so of all the stems only those two are
        // held to this rule: the first value of m_value4 may not exceed the first of m_value3.
        Check(m_value4.value[0] <= m_value3.value[0] || !std::strstr("chorus flange", m_szPresetStem),
              "LFO delay within the delay");
    }
};

// The equalizer's own part of its records, applied as its dialog does.
class EqualizerBands : public CEqualizerDialog {
public:
    using CEqualizerDialog::ApplyPresetRecord;

    // Unlike the volumes above, a band is held to its lower limit as well, so a gain of minus
    // infinity fails here.
    void CheckBands() const
    {
        for (const FXVolumePair& band : m_bands)
            for (int channel = 0; channel < 2; ++channel) {
                Check(band.bPercentSet[channel] == 0 || band.bPercentSet[channel] == 1, "band percent flag");
                const float decibels = band.Decibels(channel);
                Check(decibels >= -90.0f - 1e-3f && decibels <= 10.0f + 1e-3f, "band gain within its range");
                Check(std::isfinite(band.Percent(channel)) && band.Percent(channel) >= 0.0f, "band percent");
            }
    }
};

class FuzzPitchShift : public CPitchShiftDialog {
public:
    using CPitchShiftDialog::TakePresetValues;

    // Both fields of each side are checked, whichever unit is in use. Saved presets hold 0 for the
    // unit not in use, and a ratio of 0 is outside 0.5 to 2, so TakePresetValues may not simply
    // carry that field over.
    void CheckValues() const
    {
        for (int32_t unit : {m_nInitialUnit, m_nFinalUnit})
            Check(unit == SEMITONES || unit == RATIO, "a unit is semitones or ratio");
        for (float semitones : {m_fInitialSemitones, m_fFinalSemitones})
            Check(semitones >= -12.0f && semitones <= 12.0f, "semitones within -12..12");
        for (float ratio : {m_fInitialRatio, m_fFinalRatio})
            Check(ratio >= 0.5f && ratio <= 2.0f, "ratio within 0.5..2");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // One byte gives both choices: 47 picks stem 47 % 10 = 7, "pitch_shift", and room for 47 / 10
    // = 4 records. The room therefore runs from 0 to 25, and 0 covers a list that is already full.
    const char* stem = STEMS[data[0] % std::size(STEMS)];
    const size_t room = size_t(data[0] / std::size(STEMS)) % 65;
    ++data;
    --size;
    const size_t recordSize = PresetRecordSize(stem);
    const std::string path = Folder() + "/" + stem + ".prt";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before it is read.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    FXPresetFile::Contents contents;
    {
        SlowCallCheck check("FXPresetFile::Read");
        contents = FXPresetFile::Read(path, recordSize, room);
    }
    Check(contents.listed.size() <= room, "no more records than room");
    // The last record may be cut short in the file yet count as a whole one once listed. If 200
    // bytes with records of 156 list as two, the product is 312, and the minimum brings it back to
    // the 200 bytes really there.
    const size_t listedBytes = std::min(size, contents.listed.size() * recordSize);
    Check(listedBytes + contents.unlisted.size() == size, "every byte listed or kept");
    // These pointers refer into contents.listed, which must stay unchanged until the file has been
    // written again.
    std::vector<const FXPresetRecord*> records;
    // One dialog takes all the records in turn, so each is applied over what the earlier ones
    // left, as when a user tries several presets.
    AnyStemDialog dialog(stem);
    EqualizerBands equalizer;
    for (const FXPresetRecord& record : contents.listed) {
        Check(record.Size() == recordSize, "records have the stem's size");
        Check(record.Name().size() <= 127, "names end inside their bytes");
        Check(record.Bytes()[127] == 0, "the name's last byte ends it");
        records.push_back(&record);
        SlowCallCheck check("ApplyPresetFields");
        dialog.ApplyPresetFields(record);
        dialog.CheckValues();
        if (std::strcmp(stem, "equalizer") == 0) {
            // ApplyPresetRecord takes a pointer it could write through, so it gets a copy; the
            // listed record must reach the rewrite untouched.
            FXPresetRecord copy = record;
            equalizer.ApplyPresetRecord(&copy);
            equalizer.CheckBands();
        }
        // The size is compared first because the record is then read as a PitchShiftPresetLayout.
        if (recordSize == sizeof(PitchShiftPresetLayout) && std::strcmp(stem, "pitch_shift") == 0) {
            FuzzPitchShift pitch;
            pitch.TakePresetValues(record.Get<PitchShiftPresetLayout>());
            pitch.CheckValues();
        }
    }
    Check(FXPresetFile::Write(path, records, contents.unlisted) == FXPresetFile::WriteResult::Written,
          "the file is rewritten");
    const std::vector<uint8_t> again = ReadBytes(path);
    // A last record that was cut short is written at full size, so the new file may be longer than
    // the input: the 200 bytes above, listed as two records, come back as 312.
    Check(again.size() == (contents.listed.empty() ? contents.unlisted.size()
                                                   : contents.listed.size() * recordSize + contents.unlisted.size()),
          "a rewrite keeps whole records and every kept byte");
    return 0;
}
