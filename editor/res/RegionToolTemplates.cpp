// The dialogs of the fade/pan, the mix paste, the insert silence and the
// (unreached) sine wave insert.
#include "DialogResources.h"
#include "FXResource.h"
#include "FXTemplateParts.h"
#include "RegionToolResource.h"
#include "Resource.h"

using namespace platform;

namespace {

// Dialog units scale with the font, so the four layouts share one face and keep the same
// proportions.
constexpr const char* FONT = "Microsoft Sans Serif";

// Appends, so the order of the Add calls in a template is the order of its controls.
void Add(DialogTemplate* t, std::initializer_list<DialogControl> controls)
{
    t->controls.insert(t->controls.end(), controls);
}

// A volume pair in its own group: per channel a label, the edit, the unit
// label and the pair's own bar.
void AddVolumeGroup(DialogTemplate* t, const char* caption, int pair, int x, int y)
{
    // Pair is counted from 1 and the two tables have rows for pairs 1 and 2 alone: pair 2, channel
    // 1 gives units[1][1], the right unit label of the second volume. Another pair number would
    // read outside the tables.
    const int units[2][2] = {{IDC_FX_VOLUME1_UNIT_LEFT, IDC_FX_VOLUME1_UNIT_RIGHT},
                             {IDC_FX_VOLUME2_UNIT_LEFT, IDC_FX_VOLUME2_UNIT_RIGHT}};
    const int bars[2][2] = {{IDC_FX_VOLUME1_BAR_LEFT, IDC_FX_VOLUME1_BAR_RIGHT},
                            {IDC_FX_VOLUME2_BAR_LEFT, IDC_FX_VOLUME2_BAR_RIGHT}};
    t->controls.push_back({IDC_STATIC, ControlKind::GroupBox, caption, x, y, 250, 46});
    for (int channel = 0; channel < 2; ++channel) {
        // Rows are 16 apart: with y = 62 the left channel sits at 76 and the right at 92, where
        // its edit ends at 104, inside the frame that ends at 108.
        const int row = y + 14 + channel * 16;
        Add(t, {
            {IDC_STATIC, ControlKind::Static, channel == 0 ? "Left Channel:" : "Right Channel:", x + 7, row + 2, 50, 8},
            {FX_PAIR_EDITS[pair - 1][channel], ControlKind::Edit, "", x + 59, row, 40, 12, CsGroupStart},
            {units[pair - 1][channel], ControlKind::Static, "", x + 101, row + 2, 14, 8},
            {bars[pair - 1][channel], ControlKind::ScrollBar, "", x + 117, row + 1, 126, 10, CsGroupStart},
        });
    }
}

// A value pair shown by its edits alone, driven by the scroll tool.
void AddValueGroup(DialogTemplate* t, const char* caption, int pair, int x, int y, const int* unitIds = nullptr)
{
    // Pair indexes FX_PAIR_EDITS here but not the two-row tables of AddVolumeGroup, so it can go
    // past 2; the sine wave dialog uses 6 and 7.
    t->controls.push_back({IDC_STATIC, ControlKind::GroupBox, caption, x, y, 155, 32});
    for (int channel = 0; channel < 2; ++channel) {
        const int cx = x + 6 + channel * 76;
        Add(t, {
            {IDC_STATIC, ControlKind::Static, channel == 0 ? "Left:" : "Right:", cx, y + 15, 22, 8},
            {FX_PAIR_EDITS[pair - 1][channel], ControlKind::Edit, "", cx + 23, y + 13, 34, 12, CsGroupStart},
        });
        // Without unitIds the group has no unit labels. When given, it must point to two ids, left
        // then right; they are read during this call.
        if (unitIds)
            t->controls.push_back({unitIds[channel], ControlKind::Static, "", cx + 59, y + 15, 12, 8});
    }
}

// The position is the top left corner of OK; Cancel goes 18 units below it.
void AddButtons(DialogTemplate* t, int x, int y)
{
    Add(t, {
        {IDOK, ControlKind::DefPushButton, "OK", x, y, 54, 14, CsGroupStart},
        {IDCANCEL, ControlKind::PushButton, "Cancel", x, y + 18, 54, 14},
    });
}

// Where the insert goes and how long it is.
void AddInsertAt(DialogTemplate* t, int x, int y, const char* lengthCaption, int lengthEdit)
{
    // The second radio has no CsGroupStart, so it stays in the first one's group and the two
    // exclude each other; the length edit then opens the next group.
    Add(t, {
        {IDC_STATIC, ControlKind::GroupBox, "Insert At", x, y, 110, 40},
        {IDC_INSERT_AT_TRACKER, ControlKind::RadioButton, "Tracker Position", x + 7, y + 12, 98, 10, CsGroupStart},
        {IDC_INSERT_AT_BEGIN_MARKER, ControlKind::RadioButton, "Begin Marker", x + 7, y + 25, 98, 10},
        {IDC_STATIC, ControlKind::Static, lengthCaption, x + 118, y + 8, 80, 8},
        {lengthEdit, ControlKind::Edit, "", x + 118, y + 19, 60, 12, CsGroupStart},
    });
}

} // namespace

DialogTemplate FadeDialogTemplate()
{
    DialogTemplate t{.id = IDD_FADE, .caption = "Fade Audio In / Out", .cx = 325, .cy = 232, .fontFace = FONT,
                     .controls = {}};
    AddApplyTo(&t);
    Add(&t, {
        {IDC_STATIC, ControlKind::Static, "Slope Type:", 125, 26, 40, 8},
        {IDC_FX_SLOPE, ControlKind::DropDownList, "", 168, 24, 72, 60, CsGroupStart},
        {IDC_FX_LOCK, ControlKind::CheckBox, "Lock Left and Right Channels", 125, 43, 120, 10, CsGroupStart},
    });
    // Pair 1 is the level at the start of the fade and pair 2 the level at its end. The frames
    // span y 62 to 108 and 112 to 158, and the presets follow at 166.
    AddVolumeGroup(&t, "Starting Volume Level", 1, 7, 62);
    AddVolumeGroup(&t, "Ending Volume Level", 2, 7, 112);
    AddPresetGroup(&t, 166);
    AddButtons(&t, 264, 172);
    return t;
}

DialogTemplate MixPasteDialogTemplate()
{
    DialogTemplate t{.id = IDD_MIX_PASTE, .caption = "Mix Paste Clipboard", .cx = 325, .cy = 134, .fontFace = FONT,
                     .controls = {}};
    // Unlike the fade, this dialog has no Apply To group and no presets; units and lock fill the
    // top row.
    Add(&t, {
        {IDC_STATIC, ControlKind::Static, "Units:", 7, 10, 40, 8},
        {IDC_FX_UNITS, ControlKind::DropDownList, "", 50, 8, 72, 60, CsGroupStart},
        {IDC_FX_LOCK, ControlKind::CheckBox, "Lock Left and Right Channels", 130, 10, 120, 10, CsGroupStart},
    });
    // The second group's caption has always read so.
    AddVolumeGroup(&t, "Audio File Mix Volume Level", 1, 7, 28);
    AddVolumeGroup(&t, "Clipboad Mix Volume Level", 2, 7, 80);
    AddButtons(&t, 264, 34);
    return t;
}

DialogTemplate InsertSilenceDialogTemplate()
{
    DialogTemplate t{.id = IDD_INSERT_SILENCE, .caption = "Insert Silence", .cx = 262, .cy = 54, .fontFace = FONT,
                     .controls = {}};
    AddInsertAt(&t, 7, 7, "Length of Silence:", IDC_SILENCE_LENGTH);
    AddButtons(&t, 201, 9);
    return t;
}

DialogTemplate SineWaveDialogTemplate()
{
    DialogTemplate t{.id = IDD_SINE_WAVE, .caption = "Insert Sine Wave", .cx = 325, .cy = 254, .fontFace = FONT,
                     .controls = {}};
    AddInsertAt(&t, 7, 4, "Length of Sine Wave:", IDC_SINE_WAVE_LENGTH);
    Add(&t, {
        {IDC_STATIC, ControlKind::Static, "Units:", 200, 6, 40, 8},
        {IDC_FX_UNITS, ControlKind::DropDownList, "", 243, 4, 72, 60, CsGroupStart},
        {IDC_FX_LOCK, ControlKind::CheckBox, "Lock Left and Right Channels", 200, 26, 120, 10, CsGroupStart},
    });
    // The level pair uses the unit label ids of the first volume pair, so a call of AddVolumeGroup
    // with pair 1 must not be added to this dialog, or the ids would occur twice.
    const int levelUnits[] = {IDC_FX_VOLUME1_UNIT_LEFT, IDC_FX_VOLUME1_UNIT_RIGHT};
    AddValueGroup(&t, "Volume Level", 1, 7, 50, levelUnits);
    AddValueGroup(&t, "Frequency in Hz", 6, 168, 50);
    AddValueGroup(&t, "Phase in Degrees", 7, 7, 88);
    // One pair of scroll bars serves the three value groups above; the list chooses which of them
    // the bars drive.
    Add(&t, {
        {IDC_STATIC, ControlKind::GroupBox, "Scroll Tool", 7, 126, 316, 44},
        {IDC_STATIC, ControlKind::Static, "Use Scroll Tool for:", 14, 139, 70, 8},
        {IDC_FX_SCROLL_TOOL, ControlKind::DropDownList, "", 86, 137, 90, 90, CsGroupStart},
        {IDC_STATIC, ControlKind::Static, "Scroll Value", 14, 155, 50, 8},
        {IDC_FX_SCROLL_LEFT, ControlKind::ScrollBar, "", 66, 154, 120, 10, CsGroupStart},
        {IDC_FX_SCROLL_RIGHT, ControlKind::ScrollBar, "", 196, 154, 120, 10, CsGroupStart},
    });
    AddPresetGroup(&t, 176);
    AddButtons(&t, 264, 182);
    return t;
}
