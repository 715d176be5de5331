// The dialogs of the effects that run through the effects library: chorus,
// flange and the ten-band equalizer.
#include <string>

#include "DialogResources.h"
#include "FXResource.h"
#include "FXTemplateGroups.h"

using namespace platform;

namespace {

void AddPresetsAndButtons(DialogTemplate* t, int y, int buttonsX)
{
    AddPresetGroup(t, y);
    t->controls.insert(t->controls.end(), {
        {IDOK, ControlKind::DefPushButton, "OK", buttonsX, y + 6, 54, 14, CsGroupStart},
        {IDCANCEL, ControlKind::PushButton, "Cancel", buttonsX, y + 24, 54, 14},
    });
}

struct PairBox {
    const char* caption;
    int pair;        // 1 to 7
    bool withUnits;  // the volumes show "dB" or "%" beside their edits
};

DialogTemplate PhaserTemplate(int id, const char* caption)
{
    DialogTemplate t{.id = id, .caption = caption, .cx = 330, .cy = 290, .fontFace = "Microsoft Sans Serif", .controls = {}};
    AddApplyToAndUnits(&t);
    t.controls.push_back({IDC_FX_LOCK, ControlKind::CheckBox, "Lock Left and Right Channels", 125, 28, 120, 10,
                          CsGroupStart});
    const PairBox boxes[] = {{"Dry Volume Level", 1, true},          {"Wet Volume Level", 2, true},
                             {"Delay in Milliseconds", 3, false},    {"LFO Delay in Milliseconds", 4, false},
                             {"LFO Frequency", 6, false},            {"LFO Phase", 7, false}};
    const int units[2][2] = {{IDC_FX_VOLUME1_UNIT_LEFT, IDC_FX_VOLUME1_UNIT_RIGHT},
                             {IDC_FX_VOLUME2_UNIT_LEFT, IDC_FX_VOLUME2_UNIT_RIGHT}};
    for (int i = 0; i < 6; ++i) {
        const PairBox& box = boxes[i];
        const int x = 7 + (i % 2) * 161;
        const int y = 62 + (i / 2) * 38;
        t.controls.push_back({IDC_STATIC, ControlKind::GroupBox, box.caption, x, y, 155, 32});
        for (int channel = 0; channel < 2; ++channel) {
            const int cx = x + 6 + channel * 76;
            t.controls.push_back({IDC_STATIC, ControlKind::Static, channel == 0 ? "Left:" : "Right:", cx, y + 15,
                                  22, 8});
            t.controls.push_back({FX_PAIR_EDITS[box.pair - 1][channel], ControlKind::Edit, "", cx + 23, y + 13, 34,
                                  12, CsGroupStart});
            if (box.withUnits)
                t.controls.push_back({units[box.pair - 1][channel], ControlKind::Static, "", cx + 59, y + 15, 12,
                                      8});
        }
    }
    t.controls.insert(t.controls.end(), {
        {IDC_STATIC, ControlKind::GroupBox, "Scroll Tool", 7, 178, 316, 44},
        {IDC_STATIC, ControlKind::Static, "Use Scroll Tool for:", 14, 191, 70, 8},
        {IDC_FX_SCROLL_TOOL, ControlKind::DropDownList, "", 86, 189, 90, 90, CsGroupStart},
        {IDC_STATIC, ControlKind::Static, "Scroll Value", 14, 207, 50, 8},
        {IDC_FX_SCROLL_LEFT, ControlKind::ScrollBar, "", 66, 206, 120, 10, CsGroupStart},
        {IDC_FX_SCROLL_RIGHT, ControlKind::ScrollBar, "", 196, 206, 120, 10, CsGroupStart},
    });
    AddPresetsAndButtons(&t, 228, 268);
    return t;
}

} // namespace

DialogTemplate ChorusDialogTemplate()
{
    return PhaserTemplate(IDD_CHORUS, "Chorus");
}

DialogTemplate FlangeDialogTemplate()
{
    return PhaserTemplate(IDD_FLANGE, "Flange");
}

DialogTemplate EqualizerDialogTemplate()
{
    DialogTemplate t{.id = IDD_EQUALIZER, .caption = "Equalizer", .cx = 356, .cy = 296,
                     .fontFace = "Microsoft Sans Serif", .controls = {}};
    AddApplyToAndUnits(&t);
    t.controls.insert(t.controls.end(), {
        {IDC_STATIC, ControlKind::Static, "Slope Type:", 125, 26, 40, 8},
        {IDC_FX_SLOPE, ControlKind::DropDownList, "", 168, 24, 72, 60, CsGroupStart},
        {IDC_FX_LOCK, ControlKind::CheckBox, "Lock Left and Right Channels", 125, 43, 120, 10, CsGroupStart},
        {IDC_STATIC, ControlKind::GroupBox, "Sliders Show", 250, 4, 98, 40},
        {IDC_FX_SHOW_LEFT, ControlKind::RadioButton, "Left Channel", 257, 15, 86, 10, CsGroupStart},
        {IDC_FX_SHOW_RIGHT, ControlKind::RadioButton, "Right Channel", 257, 28, 86, 10},
    });
    // The scale beside the bars: a bar is 100 units for 100 dB.
    const char* scale[] = {"+10 dB", "0 dB", "-30 dB", "-60 dB", "-90 dB"};
    const int scaleAt[] = {0, 10, 40, 70, 100};
    for (int i = 0; i < 5; ++i)
        t.controls.push_back({IDC_STATIC, ControlKind::Static, scale[i], 7, 61 + scaleAt[i], 28, 8, CsRightAlign});
    const char* kiloHertz[] = {"0.06", "0.17", "0.31", "0.60", "1.0", "3.0", "6.0", "12.0", "14.0", "16.0"};
    const char* hertz[] = {"60 Hz", "170 Hz", "310 Hz", "600 Hz", "1 KHz",
                           "3 KHz", "6 KHz",  "12 KHz", "14 KHz", "16 KHz"};
    for (int band = 0; band < 10; ++band) {
        const int x = 40 + band * 31;
        // A bar's text is never shown; it names the bar by its band.
        t.controls.push_back({FX_BAND_BARS[band], ControlKind::ScrollBar, hertz[band], x + 9, 62, 10, 110,
                              CsVertical | CsGroupStart});
        t.controls.push_back({IDC_STATIC, ControlKind::Static, kiloHertz[band], x, 175, 28, 8, CsCenter});
    }
    t.controls.push_back({IDC_STATIC, ControlKind::Static, "kHz", 7, 175, 28, 8, CsRightAlign});
    // Gains: a row of left edits, then a row of right edits, each under its band's name.
    for (int band = 0; band < 10; ++band)
        t.controls.push_back({IDC_STATIC, ControlKind::Static, hertz[band], 40 + band * 31, 190, 29, 8, CsCenter});
    for (int channel = 0; channel < 2; ++channel) {
        const int y = 200 + channel * 15;
        t.controls.push_back({IDC_STATIC, ControlKind::Static, channel == 0 ? "Left:" : "Right:", 7, y + 2, 30, 8});
        for (int band = 0; band < 10; ++band)
            t.controls.push_back({FX_BAND_EDITS[band][channel], ControlKind::Edit, "", 40 + band * 31, y, 29, 12,
                                  CsGroupStart});
    }
    AddPresetsAndButtons(&t, 234, 294);
    return t;
}
