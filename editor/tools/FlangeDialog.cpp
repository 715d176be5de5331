/*
 * Holds the flange's dry and wet volumes, delay and LFO values and turns them into the phaser
 * record the library takes. The protected constructor takes template, stem, tool and ranges, so a
 * derived dialog can reuse everything else. FillPhaserParameters serves both the tool run and the
 * live effect, so the two get the same values. Built-in presets are built as records in the chorus
 * layout.
 */
#include "FlangeDialog.h"

#include "FXResource.h"
#include "Generic.h"
#include "SorvexRecords.h"

namespace {

// Dry L/R, wet L/R in dB; delay L/R, LFO delay L/R in ms; LFO frequency in
// Hz; LFO phase L/R in degrees.
constexpr CFlangeDialog::PhaserPreset FLANGE_PRESETS[] = {
    {"Typical Flange", 1, {-8, -8}, {-6, -6}, {4, 4}, {3, 3}, 0.5f, {0, 0}},
    {"Drum Beat Flange", 0, {-7.96f, -7.96f}, {-4.44f, -4.44f}, {2, 2}, {1, 1}, 0.17f, {0, 180}},
    {"Warped Effect", 1, {-8, -8}, {-4.44f, -4.44f}, {5, 5}, {4, 4}, 20, {0, 0}},
    {"Expansive Effect", 0, {-1.4f, -4.4f}, {-4.4f, -1.4f}, {1.6f, 1.6f}, {1.6f, 1.6f}, 5, {0, 0}},
    {"Fake Tremolo", 0, {-140, -140}, {-2, -2}, {1, 1}, {0.8f, 0.8f}, 15, {0, 0}},
};

} // namespace

// The ranges read: delay 0 to 10 ms starting at 4, LFO delay up to 10 ms, LFO frequency up to 20
// Hz.
CFlangeDialog::CFlangeDialog() : CFlangeDialog(IDD_FLANGE, "flange", FLANGE_TOOL, {0.0f, 10.0f, 4.0f, 10.0f, 20.0f})
{
}

CFlangeDialog::CFlangeDialog(int templateId, const char* stem, const SorvexTool& tool, const PhaserRanges& ranges)
    : CSorvexToolDialog(templateId, tool)
{
    SwitchOnEffectGroups(stem, tool.effectType);
    m_volume1.StartAt(-8.0f, false);
    m_volume2.StartAt(-6.0f, false);
    m_value3 = FXValuePair::Present(ranges.delayMinimum, ranges.delayMaximum, ranges.delay);
    // The start of 3 is fixed, not taken from the ranges, so a caller's LFO delay maximum has to
    // be at least 3 to contain it.
    m_value4 = FXValuePair::Present(0.0f, ranges.lfoDelayMaximum, 3.0f);
    m_value6 = FXValuePair::Present(0.1f, ranges.lfoFrequencyMaximum, 0.5f);
    m_value7 = FXValuePair::Present(0.0f, 360.0f, 0.0f);
}

void CFlangeDialog::FillPhaserParameters(Sorvex_Phaser_Parameters* parameters) const
{
    if (!parameters) {
        ReportError("FlangeDialog", __LINE__, "");
        return;
    }
    // Percent() resolves dB or percent form first, then 100 percent becomes a gain of 1.0.
    parameters->dryGainLeft = m_volume1.Percent(0) / 100.0f;
    parameters->dryGainRight = m_volume1.Percent(1) / 100.0f;
    parameters->wetGainLeft = m_volume2.Percent(0) / 100.0f;
    parameters->wetGainRight = m_volume2.Percent(1) / 100.0f;
    parameters->lfoFrequencyLeft = m_value6.value[0];
    parameters->lfoFrequencyRight = m_value6.value[1];
    parameters->lfoPhaseLeft = m_value7.value[0];
    parameters->lfoPhaseRight = m_value7.value[1];
    parameters->delayLeft = m_value3.value[0];
    parameters->delayRight = m_value3.value[1];
    // The library's depth is the dialog's LFO delay pair.
    parameters->depthLeft = m_value4.value[0];
    parameters->depthRight = m_value4.value[1];
}

void CFlangeDialog::FillToolParameters(SorvexToolParameters& parameters) const
{
    FillPhaserParameters(&parameters.phaser);
}

void CFlangeDialog::UpdateLiveEffect()
{
    // Zeroed first, so a field FillPhaserParameters doesn't set goes out as 0.
    Sorvex_Phaser_Parameters parameters{};
    FillPhaserParameters(&parameters);
    SetLiveParameters(&parameters);
}

void CFlangeDialog::AddDefaultPresets(platform::CListBox* list)
{
    AddPhaserPresets(list, FLANGE_PRESETS);
}

void CFlangeDialog::AddPhaserPreset(platform::CListBox* list, const PhaserPreset& preset)
{
    FXPresetRecord record(sizeof(ChorusPresetLayout));
    record.SetName(preset.name);
    // Taken after SetName, so the copy carries the name; Set below writes the whole layout back,
    // and a name set in between would be lost.
    ChorusPresetLayout layout = record.Get<ChorusPresetLayout>();
    layout.volumes.lock = preset.lock;
    for (int channel = 0; channel < 2; ++channel) {
        layout.volumes.volume1[channel] = preset.dry[channel];
        layout.volumes.volume2[channel] = preset.wet[channel];
        layout.delay[channel] = preset.delay[channel];
        layout.lfoDelay[channel] = preset.lfoDelay[channel];
        layout.lfoFrequency[channel] = preset.lfoFrequency;
        layout.lfoPhase[channel] = preset.lfoPhase[channel];
    }
    record.Set(layout);
    AddBuiltInPreset(list, record);
}
