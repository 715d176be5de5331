// The dialogs of the effects that run through the effects library: chorus,
// flange and the ten-band equalizer.
#include <string>

#include "DialogResources.h"
#include "FXResource.h"
#include "FXTemplateParts.h"

using namespace platform;

namespace {

// Chorus and flange share this whole layout and differ only in dialog id and caption, so moving a
// control here moves it in both. The helpers append to one control list in turn, with the lock
// check box going in between Apply To and the value boxes.
DialogTemplate PhaserTemplate(int id, const char* caption)
{
    DialogTemplate t{.id = id, .caption = caption, .cx = 330, .cy = 290, .fontFace = "Microsoft Sans Serif", .controls = {}};
    AddApplyTo(&t);
    t.controls.push_back({IDC_FX_LOCK, ControlKind::CheckBox, "Lock Left and Right Channels", 125, 28, 120, 10,
                          CsGroupStart});
    // The number in each entry is not its place in the array: it goes from 4 to 6, so the boxes
    // cannot be numbered by their index.
    const FXPairBox boxes[] = {{"Dry Volume Level", 1, true},          {"Wet Volume Level", 2, true},
                               {"Delay in Milliseconds", 3, false},    {"LFO Delay in Milliseconds", 4, false},
                               {"LFO Frequency", 6, false},            {"LFO Phase", 7, false}};
    AddPairBoxes(&t, boxes, 62);
    AddScrollTool(&t, 178);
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

// Ten band columns, each a bar with its frequency below and a left and a right gain edit. The
// columns fix the width: the last starts at 40 + 9 * 31 = 319, and its 29-unit edit ends at 348 of
// 356.
DialogTemplate EqualizerDialogTemplate()
{
    DialogTemplate t{.id = IDD_EQUALIZER, .caption = "Equalizer", .cx = 356, .cy = 296,
                     .fontFace = "Microsoft Sans Serif", .controls = {}};
    AddApplyTo(&t);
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
    // Each offset is 10 minus the decibels of its label: -30 dB gives 40, which puts that label at
    // y 101.
    const int scaleAt[] = {0, 10, 40, 70, 100};
    for (int i = 0; i < 5; ++i)
        t.controls.push_back({IDC_STATIC, ControlKind::Static, scale[i], 7, 61 + scaleAt[i], 28, 8, CsRightAlign});
    // Both name lists and FX_BAND_BARS have to run in the same band order, because one index picks
    // from all of them.
    const char* kiloHertz[] = {"0.06", "0.17", "0.31", "0.60", "1.0", "3.0", "6.0", "12.0", "14.0", "16.0"};
    const char* hertz[] = {"60 Hz", "170 Hz", "310 Hz", "600 Hz", "1 KHz",
                           "3 KHz", "6 KHz",  "12 KHz", "14 KHz", "16 KHz"};
    for (int band = 0; band < 10; ++band) {
        // The bar is 10 wide and starts 9 in from x, which centres it over the 28-unit label
        // below.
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
        // FX_BAND_EDITS is indexed by band first, although the outer loop runs over the channels.
        for (int band = 0; band < 10; ++band)
            t.controls.push_back({FX_BAND_EDITS[band][channel], ControlKind::Edit, "", 40 + band * 31, y, 29, 12,
                                  CsGroupStart});
    }
    AddPresetsAndButtons(&t, 234, 294);
    return t;
}
