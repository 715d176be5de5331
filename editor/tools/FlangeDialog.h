#pragma once

#include "SorvexToolDialog.h"

struct Sorvex_Phaser_Parameters;

// The flange: a short delay swept by a low-frequency oscillator, mixed
// with the dry signal. The chorus is the same effect with longer delays.
class CFlangeDialog : public CSorvexToolDialog {
public:
    CFlangeDialog();

    // The record the library takes, from the dialog's values; a null
    // record is an internal fault and nothing is filled.
    void FillPhaserParameters(Sorvex_Phaser_Parameters* parameters) const;

    // One built-in preset; the LFO frequency is the same in both channels.
    struct PhaserPreset {
        const char* name;
        int32_t lock;
        float dry[2];
        float wet[2];
        float delay[2];
        float lfoDelay[2];
        float lfoFrequency;
        float lfoPhase[2];
    };

protected:
    struct PhaserRanges {
        float delayMinimum, delayMaximum, delay;
        float lfoDelayMaximum;
        float lfoFrequencyMaximum;
    };
    CFlangeDialog(int templateId, const char* stem, const SorvexTool& tool, const PhaserRanges& ranges);

    void FillToolParameters(SorvexToolParameters& parameters) const override;
    void AddDefaultPresets(platform::CListBox* list) override;
    void UpdateLiveEffect() override;

    // Built-in records, zero-filled, with every volume in dB.
    template <size_t N> void AddPhaserPresets(platform::CListBox* list, const PhaserPreset (&presets)[N])
    {
        for (const PhaserPreset& preset : presets)
            AddPhaserPreset(list, preset);
    }

private:
    void AddPhaserPreset(platform::CListBox* list, const PhaserPreset& preset);
};
