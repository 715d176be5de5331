#pragma once

#include <cstdint>
#include <span>

#include "EchoToolParameters.h"
#include "FXDialog.h"

// The dialogs of the program's own delay effects (echo, reverb, multi
// voice): a dry and a wet level, a delay and a decline per channel, run
// through the pass engine over the Apply To range, with no library.
class CEchoToolDialog : public CFXDialog {
public:
    // The values a new document's dialog starts with, alike in both channels.
    struct Defaults {
        float dryDecibels;
        float wetDecibels;
        float delayMilliseconds;
        float longestDelay;
        float declinePercent;
    };
    CEchoToolDialog(int templateId, const char* stem, EchoPassKind kind, const Defaults& defaults);

    // 171 done, 2172 cancelled (or the peaks not built), 2173 after a message.
    int PerformAction(OperationProgress* progress) override;

    // The values the dialog holds, as the runner reads them.
    EchoToolParameters Parameters() const;

    // A built-in preset: each volume pair in dB, or in % when its flag is set.
    struct Preset {
        const char* name;
        int32_t lock;
        float dry[2];
        int32_t dryInPercent;
        float wet[2];
        int32_t wetInPercent;
        float delay[2];
        float decline[2]; // the echo and the reverb
        int32_t voices;   // the multi voice
    };

protected:
    // The class name the messages start with.
    virtual const char* ToolName() const = 0;
    // Adds what only this tool edits.
    virtual void FillPasses(EchoPassParameters&) const {}

    void OnOK() override;

    // The echo's and the reverb's built-ins, in the 180-byte record.
    void AddDeclinePresets(platform::CListBox* list, std::span<const Preset> presets);
    static FXPresetVolumes PresetVolumes(const Preset& preset);

private:
    EchoPassKind kind;
};
