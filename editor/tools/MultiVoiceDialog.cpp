/*
 * Adds a voice count to the echo dialog and carries it between the trackbar, its text, the presets
 * and the pass parameters. The member m_nVoices is the one source for all of them: scrolling and
 * loading a preset write it, the rest read it. Volumes and delays are left to the base class.
 */
#include "MultiVoiceDialog.h"

#include <algorithm>
#include <string>

#include "FXResource.h"
#include "platform/SliderCtrl.h"

namespace {

// The decline is kept for the shared record and scroll tool; no pass reads it.
constexpr CEchoToolDialog::Preset MULTI_VOICE_PRESETS[] = {
    {"Simple Chorus I", 1, {-5, -5}, 0, {-4, -4}, 0, {45, 45}, {35, 35}, 2},
    {"Simple Chorus II", 1, {-3, -3}, 0, {-3, -3}, 0, {83, 83}, {35, 35}, 1},
    {"Hallway", 0, {-5.5f, -5}, 0, {-6, -5.5f}, 0, {17, 22}, {35, 35}, 4},
    {"Computer", 1, {-6.5f, -6.5f}, 0, {-6.5f, -6.5f}, 0, {10, 10}, {35, 35}, 10},
};

} // namespace

CMultiVoiceDialog::CMultiVoiceDialog()
    : CEchoToolDialog(IDD_MULTI_VOICE, "multivoice", EchoPassKind::MultiVoice, {-5.0f, -4.0f, 45.0f, 500.0f, 35.0f})
{
    // The decline has no edits here.
    m_value5.bPresent = 0;
}

void CMultiVoiceDialog::FillPasses(EchoPassParameters& passes) const
{
    // The count is the one value this override adds to the passes.
    passes.voices = m_nVoices;
}

void CMultiVoiceDialog::ShowVoices()
{
    // The cast gives null when the control is absent or of another kind; the bar is then skipped
    // and the text still set.
    if (auto* bar = dynamic_cast<platform::CSliderCtrl*>(GetDlgItem(IDC_MULTI_VOICE_BAR)))
        bar->SetPos(m_nVoices);
    SetDlgItemText(IDC_MULTI_VOICE_COUNT, std::to_string(m_nVoices));
}

int CMultiVoiceDialog::OnInitDialog()
{
    if (auto* bar = dynamic_cast<platform::CSliderCtrl*>(GetDlgItem(IDC_MULTI_VOICE_BAR))) {
        bar->SetPos(m_nVoices);
        bar->SetRange(FEWEST_VOICES, MOST_VOICES, true);
    }
    SetDlgItemText(IDC_MULTI_VOICE_COUNT, std::to_string(m_nVoices));
    CEchoToolDialog::OnInitDialog();
    return 1;
}

void CMultiVoiceDialog::OnHScroll(unsigned code, unsigned position, platform::CWnd* bar)
{
    auto* voices = dynamic_cast<platform::CSliderCtrl*>(bar);
    // Bars other than the voice bar belong to the base class, which gets the message unchanged.
    if (!voices || voices->GetDlgCtrlID() != IDC_MULTI_VOICE_BAR) {
        CEchoToolDialog::OnHScroll(code, position, bar);
        return;
    }
    // The count comes from the bar itself, not from the position argument, and is clamped so that
    // the member stays within 1 to 10.
    m_nVoices = std::clamp(voices->GetPos(), FEWEST_VOICES, MOST_VOICES);
    SetDlgItemText(IDC_MULTI_VOICE_COUNT, std::to_string(m_nVoices));
}

void CMultiVoiceDialog::AddDefaultPresets(platform::CListBox* list)
{
    for (const Preset& preset : MULTI_VOICE_PRESETS) {
        // The record is made at exactly the layout's size, the size StorePresetRecord and
        // ApplyPresetRecord insist on.
        FXPresetRecord record(sizeof(MultiVoicePresetLayout));
        MultiVoicePresetLayout layout = record.Get<MultiVoicePresetLayout>();
        layout.volumes = PresetVolumes(preset);
        for (int channel = 0; channel < 2; ++channel)
            layout.delay[channel] = preset.delay[channel];
        layout.voices = preset.voices;
        record.Set(layout);
        record.SetName(preset.name);
        AddBuiltInPreset(list, record);
    }
}

void CMultiVoiceDialog::StorePresetRecord(FXPresetRecord* record)
{
    // A record of another size cannot hold this layout, so it is left as it is.
    if (!record || record->Size() != sizeof(MultiVoicePresetLayout))
        return;
    // The layout is read, changed and written back whole, so the fields other than the voices keep
    // what the record already held.
    MultiVoicePresetLayout layout = record->Get<MultiVoicePresetLayout>();
    layout.voices = m_nVoices;
    record->Set(layout);
}

// A record may come from a damaged file: the count is held to 1..10.
void CMultiVoiceDialog::ApplyPresetRecord(FXPresetRecord* record)
{
    if (!record || record->Size() != sizeof(MultiVoicePresetLayout))
        return;
    // A stored 0 becomes 1 and a stored 50 becomes 10.
    m_nVoices = std::clamp(record->Get<MultiVoicePresetLayout>().voices, FEWEST_VOICES, MOST_VOICES);
    ShowVoices();
}
