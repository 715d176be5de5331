/*
 * Turns the values a delay dialog holds into pass engine parameters and runs them over the
 * document. The constructor sets the starting levels, delay and decline; Parameters gathers the
 * current values afresh on each call, and PerformAction hands them to RunEchoTool with the
 * document's scratch record B as the target. Built-in presets are turned from table rows into
 * records for the list.
 */
#include "EchoToolDialog.h"

#include "EchoToolRunner.h"
#include "EditorDoc.h"

CEchoToolDialog::CEchoToolDialog(int templateId, const char* stem, EchoPassKind kind, const Defaults& defaults)
    : CFXDialog(templateId), kind(kind)
{
    // The multi voice shares the echo's scroll tool list, decline and all.
    SwitchOnEffectGroups(stem, kind == EchoPassKind::Reverb ? 2 : 1);
    m_volume1.StartAt(defaults.dryDecibels, false);
    m_volume2.StartAt(defaults.wetDecibels, false);
    m_value3 = FXValuePair::Present(0.0f, defaults.longestDelay, defaults.delayMilliseconds);
    // These limits match the clamp the pass engine puts on the decline.
    m_value5 = FXValuePair::Present(10.0f, 100.0f, defaults.declinePercent);
}

EchoToolParameters CEchoToolDialog::Parameters() const
{
    EchoToolParameters parameters;
    parameters.scope = GetApplyToScope();
    EchoPassParameters& passes = parameters.passes;
    passes.kind = kind;
    for (int channel = 0; channel < 2; ++channel) {
        // The engine scales samples by percent, not decibels: a level of -4 dB is about 63.1 %.
        passes.dryPercent[size_t(channel)] = m_volume1.Percent(channel);
        passes.wetPercent[size_t(channel)] = m_volume2.Percent(channel);
        passes.delayMilliseconds[size_t(channel)] = m_value3.value[channel];
        passes.declinePercent[size_t(channel)] = m_value5.value[channel];
    }
    // Runs last, so an override can also replace values set above.
    FillPasses(passes);
    return parameters;
}

// A dialog no document holds has nothing to work on.
int CEchoToolDialog::PerformAction(OperationProgress* progress)
{
    if (!document)
        return RESULT_CANCELLED;
    return RunEchoTool(*document, Parameters(), document->tempB, progress, ToolName());
}

void CEchoToolDialog::OnOK()
{
    m_bPerform = 1;
    CFXDialog::OnOK();
}

FXPresetVolumes CEchoToolDialog::PresetVolumes(const Preset& preset)
{
    FXPresetVolumes volumes{};
    volumes.lock = preset.lock;
    for (int channel = 0; channel < 2; ++channel) {
        volumes.volume1[channel] = preset.dry[channel];
        volumes.volume1Percent[channel] = preset.dryInPercent;
        volumes.volume2[channel] = preset.wet[channel];
        volumes.volume2Percent[channel] = preset.wetInPercent;
    }
    return volumes;
}

void CEchoToolDialog::AddDeclinePresets(platform::CListBox* list, std::span<const Preset> presets)
{
    for (const Preset& preset : presets) {
        FXPresetRecord record(sizeof(EchoPresetLayout));
        EchoPresetLayout layout = record.Get<EchoPresetLayout>();
        layout.volumes = PresetVolumes(preset);
        for (int channel = 0; channel < 2; ++channel) {
            layout.delay[channel] = preset.delay[channel];
            layout.decline[channel] = preset.decline[channel];
        }
        // Writes back the whole layout, so fields not assigned above keep what Get returned.
        record.Set(layout);
        record.SetName(preset.name);
        AddBuiltInPreset(list, record);
    }
}
