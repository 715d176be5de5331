// The preset store: the effect's built-in presets, then the user's from the
// preset file beside the program, at most 64. Every change is written to
// the file at once; the file is outside input, so every record is checked
// as it is applied.
#include <cmath>
#include <cstring>

#include "FXDialog.h"
#include "FXNumberText.h"
#include "FXPresetFile.h"
#include "FXResource.h"
#include "Generic.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"

using namespace platform;

namespace {

// Any nonzero stored number becomes 1, so a 7 or a -1 read from a file ends up in the dialog as
// the same 1 that its own code stores.
int32_t Flag(int32_t stored)
{
    return stored != 0 ? 1 : 0;
}

// The comparison is exact and case-sensitive: "SineWave" matches only with both capitals. A stem
// that matches no list makes the store and apply functions below leave everything as it is.
bool StemIs(const char* stem, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (std::strcmp(stem, name) == 0)
            return true;
    return false;
}

// A value from a file: limited to its pair's range, or left as the dialog
// holds it when the file has no number there.
void TakeValue(float* into, float stored, float minimum, float maximum)
{
    if (std::isfinite(stored))
        *into = FXNumberText::Limited(stored, minimum, maximum);
}

// Volumes may lie below their range, as some built-in presets do, but never
// above it, and a percentage is never negative.
void TakeVolume(FXVolumePair* volume, int channel, float stored, int32_t percentSet)
{
    // Leaving before either member is written keeps the channel's old number together with its old
    // unit. Taking only the new flag would make the old dB figure read as a percentage, or the
    // reverse.
    if (!std::isfinite(stored))
        return;
    if (Flag(percentSet)) {
        float top = 0.0f;
        // The pair's limits are in dB, so the highest percentage has to be derived from the dB
        // maximum before the stored one can be compared with it.
        DecibelsToPercent(volume->maximum, &top);
        volume->percent[channel] = stored < 0.0f ? 0.0f : stored > top ? top : stored;
    } else {
        // Only the upper end is limited. With a maximum of 10, a stored 15 becomes 10 while a
        // stored -120 stays -120.
        volume->dB[channel] = stored > volume->maximum ? volume->maximum : stored;
    }
    // The flag decides which of the two members counts from now on. The member of the other unit
    // is not updated and must not be read without looking at the flag.
    volume->bPercentSet[channel] = Flag(percentSet);
}

void TakeVolumes(FXVolumePair* volume1, FXVolumePair* volume2, const FXPresetVolumes& stored)
{
    for (int channel = 0; channel < 2; ++channel) {
        TakeVolume(volume1, channel, stored.volume1[channel], stored.volume1Percent[channel]);
        TakeVolume(volume2, channel, stored.volume2[channel], stored.volume2Percent[channel]);
    }
}

// The reverse of TakeVolumes. Each channel is saved as the one number its flag points to, with the
// flag beside it, so a channel set to 50 percent is stored as 50 and 1 and never converted. The
// two channels of a volume may therefore be stored in different units.
FXPresetVolumes VolumesOf(int32_t lock, const FXVolumePair& volume1, const FXVolumePair& volume2)
{
    FXPresetVolumes stored{};
    stored.lock = lock;
    for (int channel = 0; channel < 2; ++channel) {
        stored.volume1[channel] = volume1.bPercentSet[channel] ? volume1.percent[channel] : volume1.dB[channel];
        stored.volume1Percent[channel] = volume1.bPercentSet[channel];
        stored.volume2[channel] = volume2.bPercentSet[channel] ? volume2.percent[channel] : volume2.dB[channel];
        stored.volume2Percent[channel] = volume2.bPercentSet[channel];
    }
    return stored;
}

void CopyPair(float* into, const FXValuePair& pair)
{
    into[0] = pair.value[0];
    into[1] = pair.value[1];
}

// Each channel is judged alone: one that is not a finite number keeps the dialog's value while the
// other is still taken.
void TakePair(FXValuePair* pair, const float* stored)
{
    for (int channel = 0; channel < 2; ++channel)
        TakeValue(&pair->value[channel], stored[channel], pair->minimum, pair->maximum);
}

} // namespace

// The stem picks the file, so dialogs with the same stem share one. A folder of "/opt/app" and the
// stem "echo" give "/opt/app/echo.prt"; the slash is added only when the folder does not already
// end in one.
std::string CFXDialog::PresetPath() const
{
    char folder[MAX_PATH_CHARS] = {};
    GetProgramFolder(folder);
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + m_szPresetStem + ".prt";
}

CListBox* CFXDialog::PresetList() const
{
    return dynamic_cast<CListBox*>(GetDlgItem(IDC_FX_PRESET_LIST));
}

// MISSING_LIST lets OnRemovePreset tell a list that is not there, which is reported here, from a
// list in which nothing is selected.
int CFXDialog::SelectedPreset(CListBox* list) const
{
    if (!list) {
        Fault(__LINE__);
        return MISSING_LIST;
    }
    return list->GetCurSel();
}

// The size follows from the stem alone. LoadPresets and OnAddPreset take 0 to mean that the stem
// has no record layout, and stop.
size_t CFXDialog::PresetRecordBytes() const
{
    return PresetRecordSize(m_szPresetStem);
}

// The vector and its count change together; the bounds tests elsewhere use the count before
// indexing the vector.
void CFXDialog::FreePresets()
{
    m_pPresets.clear();
    m_nPresetCount = 0;
}

// With this empty body LoadPresets counts no built-in presets, and every preset it lists comes
// from the file.
void CFXDialog::AddDefaultPresets(CListBox*) {}

// Record and list row are appended together because a row number is later used directly as an
// index into m_pPresets. Past the limit the preset is dropped without a message. Without a list
// the record is still kept.
void CFXDialog::AddBuiltInPreset(CListBox* list, const FXPresetRecord& record)
{
    if (m_nPresetCount >= MAX_PRESETS)
        return;
    m_pPresets.push_back(std::make_unique<FXPresetRecord>(record));
    m_nPresetCount = int32_t(m_pPresets.size());
    if (list)
        list->AddString(record.Name());
}

// Rebuilds the store and the list from nothing: built-in presets first, then as many file records
// as still fit. Returns 1 when loaded, 0 when the dialog has no stem, and the result of Fault when
// the list or the record layout is missing.
int CFXDialog::LoadPresets()
{
    // All state of an earlier load goes before the first return, so no leftover bytes or too-large
    // mark from it can reach a later save.
    FreePresets();
    unlistedPresetBytes.clear();
    presetFileTooLarge = false;
    if (m_szPresetStem[0] == '\0')
        return 0;
    CListBox* list = PresetList();
    const size_t recordSize = PresetRecordBytes();
    if (!list || recordSize == 0)
        return Fault(__LINE__, list ? "The preset stem has no record layout." : "");
    list->ResetContent();
    AddDefaultPresets(list);
    // The count is taken between the two sources and marks the border: indexes below it are built
    // in, are never written to the file and cannot be removed.
    m_nBuiltInPresets = int16_t(m_nPresetCount);
    // Built-in presets use up places: with 5 of them the file may fill 59. Whatever follows in the
    // file comes back as raw bytes, which SavePresets appends again unchanged.
    FXPresetFile::Contents contents =
        FXPresetFile::Read(PresetPath(), recordSize, size_t(MAX_PRESETS - m_nPresetCount));
    for (const FXPresetRecord& record : contents.listed) {
        m_pPresets.push_back(std::make_unique<FXPresetRecord>(record));
        list->AddString(record.Name());
    }
    m_nPresetCount = int32_t(m_pPresets.size());
    unlistedPresetBytes = std::move(contents.unlisted);
    presetFileTooLarge = contents.tooLarge;
    return 1;
}

// Rewrites the file from the user's presets, without the one at index `leaveOut`. With 3 built-in
// presets, 6 in all and `leaveOut` 4, the records 3 and 5 are written, followed by the unlisted
// bytes. The store in memory is not changed.
void CFXDialog::SavePresets(int leaveOut)
{
    if (m_szPresetStem[0] == '\0')
        return;
    // Only part of such a file is held: rewriting it would lose the rest.
    if (presetFileTooLarge) {
        Fault(__LINE__, "The preset file is too large to be rewritten.");
        return;
    }
    // These pointers are borrowed from m_pPresets and are valid only while it is left alone, which
    // holds until the write below is done.
    std::vector<const FXPresetRecord*> records;
    for (int i = m_nBuiltInPresets; i < m_nPresetCount; ++i)
        if (i != leaveOut)
            records.push_back(m_pPresets[size_t(i)].get());
    const std::string path = PresetPath();
    // Only a failure to open is shown to the user here; FXPresetFile::Write reports a failed write
    // itself.
    if (FXPresetFile::Write(path, records, unlistedPresetBytes) == FXPresetFile::WriteResult::OpenFailed)
        ShowMessageBox("Failed to open Preset File for write: " + path + "\n", BoxInformation);
}

// Each branch reads the whole layout out of the record, changes the fields the dialog holds and
// writes it back, so anything else already in the record survives. The branches must stay in step
// with ApplyPresetFields, which reads the same fields back.
void CFXDialog::StorePresetFields(FXPresetRecord* record) const
{
    const char* stem = m_szPresetStem;
    if (StemIs(stem, {"fade"})) {
        FadePresetLayout layout = record->Get<FadePresetLayout>();
        layout.volumes = VolumesOf(m_bLock, m_volume1, m_volume2);
        layout.slope = m_nSlope;
        record->Set(layout);
    } else if (StemIs(stem, {"echo", "reverb"})) {
        EchoPresetLayout layout = record->Get<EchoPresetLayout>();
        layout.volumes = VolumesOf(m_bLock, m_volume1, m_volume2);
        CopyPair(layout.delay, m_value3);
        CopyPair(layout.decline, m_value5);
        record->Set(layout);
    } else if (StemIs(stem, {"chorus", "flange"})) {
        ChorusPresetLayout layout = record->Get<ChorusPresetLayout>();
        layout.volumes = VolumesOf(m_bLock, m_volume1, m_volume2);
        CopyPair(layout.delay, m_value3);
        CopyPair(layout.lfoDelay, m_value4);
        CopyPair(layout.lfoFrequency, m_value6);
        CopyPair(layout.lfoPhase, m_value7);
        record->Set(layout);
    } else if (StemIs(stem, {"multivoice"})) {
        MultiVoicePresetLayout layout = record->Get<MultiVoicePresetLayout>();
        layout.volumes = VolumesOf(m_bLock, m_volume1, m_volume2);
        CopyPair(layout.delay, m_value3);
        record->Set(layout);
    } else if (StemIs(stem, {"SineWave"})) {
        SineWavePresetLayout layout = record->Get<SineWavePresetLayout>();
        // This layout has a single volume, so only the volume1 half of the result is copied and
        // the lock is taken straight from the dialog.
        const FXPresetVolumes volumes = VolumesOf(m_bLock, m_volume1, m_volume2);
        layout.lock = m_bLock;
        std::memcpy(layout.level, volumes.volume1, sizeof layout.level);
        std::memcpy(layout.levelPercent, volumes.volume1Percent, sizeof layout.levelPercent);
        CopyPair(layout.frequency, m_value6);
        CopyPair(layout.phase, m_value7);
        record->Set(layout);
    } else if (StemIs(stem, {"stretch_compress"})) {
        StretchCompressPresetLayout layout = record->Get<StretchCompressPresetLayout>();
        layout.lockInitialFinal = m_bLockInitialFinal;
        layout.ratio[0] = m_ratio.value[0];
        layout.ratio[1] = m_ratio.value[1];
        record->Set(layout);
    } else if (StemIs(stem, {"pitch_shift"})) {
        PitchShiftPresetLayout layout = record->Get<PitchShiftPresetLayout>();
        layout.lockInitialFinal = m_bLockInitialFinal;
        record->Set(layout);
    } else if (StemIs(stem, {"equalizer"})) {
        EqualizerPresetLayout layout = record->Get<EqualizerPresetLayout>();
        layout.lock = m_bLock;
        layout.slope = m_nSlope;
        record->Set(layout);
    }
}

// Flags are reduced to 0 or 1 and numbers limited to the dialog's own ranges, so the ranges must
// be set before a preset is applied. Only members change here; OnApplyPreset then calls InitValues
// and UpdateLiveEffect.
void CFXDialog::ApplyPresetFields(const FXPresetRecord& record)
{
    const char* stem = m_szPresetStem;
    // The size is compared before any layout is read from the record. On a mismatch no field of
    // the dialog is touched.
    if (record.Size() != PresetRecordBytes()) {
        Fault(__LINE__, "The preset record does not fit the dialog.");
        return;
    }
    if (StemIs(stem, {"fade"})) {
        const FadePresetLayout layout = record.Get<FadePresetLayout>();
        m_bLock = Flag(layout.volumes.lock);
        m_nSlope = Flag(layout.slope);
        TakeVolumes(&m_volume1, &m_volume2, layout.volumes);
    } else if (StemIs(stem, {"echo", "reverb"})) {
        const EchoPresetLayout layout = record.Get<EchoPresetLayout>();
        m_bLock = Flag(layout.volumes.lock);
        TakeVolumes(&m_volume1, &m_volume2, layout.volumes);
        TakePair(&m_value3, layout.delay);
        TakePair(&m_value5, layout.decline);
    } else if (StemIs(stem, {"chorus", "flange"})) {
        const ChorusPresetLayout layout = record.Get<ChorusPresetLayout>();
        m_bLock = Flag(layout.volumes.lock);
        TakeVolumes(&m_volume1, &m_volume2, layout.volumes);
        TakePair(&m_value3, layout.delay);
        TakePair(&m_value4, layout.lfoDelay);
        TakePair(&m_value6, layout.lfoFrequency);
        TakePair(&m_value7, layout.lfoPhase);
        // Each value was limited only to its own range, so a record may still hold an LFO delay
        // above the delay. A delay of 5 with an LFO delay of 8 ends as 5 and 5. This has to come
        // after both pairs are taken, since either one can break the rule.
        for (int channel = 0; channel < 2; ++channel)
            if (m_value4.value[channel] > m_value3.value[channel])
                m_value4.value[channel] = m_value3.value[channel];
    } else if (StemIs(stem, {"multivoice"})) {
        const MultiVoicePresetLayout layout = record.Get<MultiVoicePresetLayout>();
        m_bLock = Flag(layout.volumes.lock);
        TakeVolumes(&m_volume1, &m_volume2, layout.volumes);
        TakePair(&m_value3, layout.delay);
    } else if (StemIs(stem, {"SineWave"})) {
        const SineWavePresetLayout layout = record.Get<SineWavePresetLayout>();
        m_bLock = Flag(layout.lock);
        for (int channel = 0; channel < 2; ++channel)
            TakeVolume(&m_volume1, channel, layout.level[channel], layout.levelPercent[channel]);
        TakePair(&m_value6, layout.frequency);
        TakePair(&m_value7, layout.phase);
    } else if (StemIs(stem, {"stretch_compress"})) {
        const StretchCompressPresetLayout layout = record.Get<StretchCompressPresetLayout>();
        m_bLockInitialFinal = Flag(layout.lockInitialFinal);
        for (int side = 0; side < 2; ++side)
            TakeValue(&m_ratio.value[side], layout.ratio[side], m_ratio.minimum, m_ratio.maximum);
    } else if (StemIs(stem, {"pitch_shift"})) {
        m_bLockInitialFinal = Flag(record.Get<PitchShiftPresetLayout>().lockInitialFinal);
    } else if (StemIs(stem, {"equalizer"})) {
        const EqualizerPresetLayout layout = record.Get<EqualizerPresetLayout>();
        m_bLock = Flag(layout.lock);
        m_nSlope = Flag(layout.slope);
    }
}

// Every check comes before the record is built, so a refused preset leaves the store, the list and
// the typed name as they were.
void CFXDialog::OnAddPreset()
{
    // LoadPresets leaves unlisted bytes only when the store is full. Refusing a full store here
    // therefore also means that a new record is never written in front of unlisted ones.
    if (m_nPresetCount >= MAX_PRESETS) {
        ShowMessageBox("Sorry, you've enetered the maximum number of presets.", BoxInformation);
        return;
    }
    CListBox* list = PresetList();
    const size_t recordSize = PresetRecordBytes();
    if (!list || !GetDlgItem(IDC_FX_PRESET_NAME) || recordSize == 0) {
        Fault(__LINE__);
        return;
    }
    const std::string name = GetDlgItemText(IDC_FX_PRESET_NAME);
    if (name.empty()) {
        ShowMessageBox("You must enter a preset name.", BoxInformation);
        return;
    }
    // The name and the fields are filled in one after the other on the same record, each step
    // adding to what the one before left there.
    auto record = std::make_unique<FXPresetRecord>(recordSize);
    record->SetName(name);
    StorePresetFields(record.get());
    StorePresetRecord(record.get());
    // The name has to be read before the move below, which leaves `record` null.
    list->AddString(record->Name());
    m_pPresets.push_back(std::move(record));
    m_nPresetCount = int32_t(m_pPresets.size());
    SetDlgItemText(IDC_FX_PRESET_NAME, "");
    SavePresets(NO_PRESET);
}

// The preset is left out of the file and everything is then loaded again, instead of being erased
// in memory. That way a record that had found no place moves up into the free one: with 64 places
// and 66 presets, removing one lists the 65th. If the file could not be written, the preset is
// back in the list after loading.
void CFXDialog::OnRemovePreset()
{
    CListBox* list = PresetList();
    const int selected = SelectedPreset(list);
    // SelectedPreset has already reported the missing list; returning also keeps the null pointer
    // from the ResetContent call below.
    if (selected == MISSING_LIST)
        return;
    if (selected >= 0 && selected < m_nBuiltInPresets) {
        ShowMessageBox("Sorry, this is a default preset.  Cannot delete.", BoxInformation);
        return;
    }
    // With nothing selected the index is negative and matches no record, so the file is rewritten
    // with all its presets. The save must come before FreePresets, which destroys the records it
    // writes.
    SavePresets(selected);
    list->ResetContent();
    FreePresets();
    LoadPresets();
}

void CFXDialog::OnApplyPreset()
{
    const int selected = SelectedPreset(PresetList());
    // A row counts only if a record stands behind it; no selection and a list longer than the
    // store both end here.
    if (selected < 0 || selected >= MAX_PRESETS || selected >= m_nPresetCount)
        return;
    FXPresetRecord* record = m_pPresets[size_t(selected)].get();
    // Both apply steps come first, so that InitValues and UpdateLiveEffect run on the complete
    // preset and not on a mix of old and new values.
    ApplyPresetFields(*record);
    ApplyPresetRecord(record);
    InitValues();
    UpdateLiveEffect();
}
