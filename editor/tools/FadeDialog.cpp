/*
 * Sets up the fade dialog and turns its two volume pairs into the start and end of a gain ramp.
 * The constructor switches on the units, slope, lock and preset groups, and the built-in presets
 * fill the same fields a preset file holds. On OK the perform flag is set, and FillToolParameters
 * hands over the volumes in percent with the slope.
 */
#include "FadeDialog.h"

#include <cstring>

#include "RegionToolResource.h"

namespace {

struct FadePreset {
    const char* name;
    int32_t lock;
    float start[2];
    float end[2];
    int32_t slope;
};

// In dB; 1 is the logarithmic slope.
constexpr FadePreset FADE_PRESETS[] = {
    {"Fade Out - Logarithmic", 1, {0, 0}, {-90, -90}, 1},
    {"Fade Out - Linear", 1, {0, 0}, {-90, -90}, 0},
    {"Fade In - Logarithmic", 1, {-90, -90}, {0, 0}, 1},
    {"Fade In - Linear", 1, {-90, -90}, {0, 0}, 0},
    {"Pan Left to Right", 0, {0, -90}, {-90, 0}, 0},
    {"Pan Right to Left", 0, {-90, 0}, {0, -90}, 0},
};

} // namespace

CFadeDialog::CFadeDialog() : CSampleToolDialog(IDD_FADE, FADE_TOOL)
{
    m_bHasUnits = 1;
    m_nUnits = 0;
    m_bHasSlope = 1;
    m_nSlope = 0;
    m_bHasLock = 1;
    m_bLock = 1;
    m_volume1.StartAt(0.0f, true);
    m_volume2.StartAt(0.0f, true);
    m_bHasPresets = 1;
    std::strncpy(m_szPresetStem, "fade", sizeof m_szPresetStem - 1);
}

void CFadeDialog::OnOK()
{
    // Set first, so the flag already holds when the base class handles OK.
    m_bPerform = 1;
    CFXDialog::OnOK();
}

void CFadeDialog::AddDefaultPresets(platform::CListBox* list)
{
    for (const FadePreset& preset : FADE_PRESETS) {
        AddBuiltInPresetAs<FadePresetLayout>(list, preset.name, [&](FadePresetLayout& layout) {
            layout.volumes.lock = preset.lock;
            for (int channel = 0; channel < 2; ++channel) {
                layout.volumes.volume1[channel] = preset.start[channel];
                layout.volumes.volume2[channel] = preset.end[channel];
            }
            layout.slope = preset.slope;
        });
    }
}

void CFadeDialog::FillToolParameters(SampleToolParameters& parameters) const
{
    for (size_t channel = 0; channel < 2; ++channel) {
        // Percent() converts a channel held in dB, so the ramp gets percent whichever form was
        // edited.
        parameters.fade.startPercent[channel] = m_volume1.Percent(int(channel));
        parameters.fade.endPercent[channel] = m_volume2.Percent(int(channel));
    }
    // Any slope value other than 1 runs as linear.
    parameters.fade.logarithmic = m_nSlope == 1;
}
