/*
 * Builds the pitch shift and stretch/compress dialogs from one frame. Each public function passes
 * its id, caption, extra controls and a ValueRows with its labels and ids; TempoToolTemplate sets
 * them among the shared parts at fixed coordinates. Nothing is kept between calls: each one
 * returns a new template.
 */
#include "DialogResources.h"
#include "FXResource.h"
#include "TempoToolResource.h"

using namespace platform;

namespace {

// The initial and the final value of a settings group: a labelled bar and
// its edit on a row each.
struct ValueRows {
    const char* group;
    const char* initialLabel;
    // Ids of the scroll bar and the edit that share the initial row.
    int initialBar, initialEdit;
    const char* finalLabel;
    int finalBar, finalEdit;
};

void AddValueRow(std::vector<DialogControl>* controls, const char* label, int bar, int edit, int y)
{
    // Heights 8, 10 and 12 with offsets 2, 1 and 0 give all three the same middle, y + 6.
    controls->insert(controls->end(), {
        {IDC_STATIC, ControlKind::Static, label, 14, y + 2, 46, 8},
        {bar, ControlKind::ScrollBar, "", 62, y + 1, 128, 10, CsGroupStart},
        {edit, ControlKind::Edit, "", 196, y, 48, 12, CsGroupStart},
    });
}

// Apply To and the initial/final lock at the top, the tool's own controls
// beside the lock, its values in the middle, then the presets and the two
// buttons.
DialogTemplate TempoToolTemplate(int id, const char* caption, std::vector<DialogControl> ownControls,
                                 const ValueRows& rows)
{
    DialogTemplate t{
        .id = id,
        .caption = caption,
        .cx = 254,
        .cy = 190,
        .fontFace = "Microsoft Sans Serif",
        .controls = {
            {IDC_STATIC, ControlKind::GroupBox, "Apply To", 7, 4, 118, 52},
            {IDC_FX_APPLY_HIGHLIGHTED, ControlKind::RadioButton, "Highlighted Section", 14, 15, 100, 10, CsGroupStart},
            {IDC_FX_APPLY_MARKERS, ControlKind::RadioButton, "Between Markers", 14, 28, 100, 10},
            {IDC_FX_APPLY_ALL, ControlKind::RadioButton, "All Audio", 14, 41, 100, 10},
            {IDC_FX_LOCK_INITIAL_FINAL, ControlKind::CheckBox, "Lock Inital and Final", 136, 10, 110, 10, CsGroupStart},
        },
    };
    // Taken as placed by the caller, who has to keep them in the space right of Apply To and above
    // y 62. An empty list adds nothing.
    t.controls.insert(t.controls.end(), ownControls.begin(), ownControls.end());
    t.controls.push_back({IDC_STATIC, ControlKind::GroupBox, rows.group, 7, 62, 240, 50});
    // Rows at 75 and 93; the second edit ends at 105, inside the group's bottom at 112.
    AddValueRow(&t.controls, rows.initialLabel, rows.initialBar, rows.initialEdit, 75);
    AddValueRow(&t.controls, rows.finalLabel, rows.finalBar, rows.finalEdit, 93);
    // Four units below the values group. The rest is placed from y, so changing it shifts presets
    // and buttons together; the presets group's 68 units end at 184 of the dialog's 190.
    const int y = 116;
    t.controls.insert(t.controls.end(), {
        {IDC_STATIC, ControlKind::GroupBox, "Presets", 7, y, 182, 68},
        {IDC_STATIC, ControlKind::Static, "Double-click to apply:", 14, y + 13, 90, 8},
        {IDC_FX_PRESET_LIST, ControlKind::ListBox, "", 14, y + 23, 96, 40, CsVScroll | CsGroupStart},
        {IDC_STATIC, ControlKind::Static, "Name:", 116, y + 13, 60, 8},
        {IDC_FX_PRESET_NAME, ControlKind::Edit, "", 116, y + 23, 66, 12, CsGroupStart},
        {IDC_FX_PRESET_ADD, ControlKind::PushButton, "Add", 116, y + 40, 32, 14, CsGroupStart},
        {IDC_FX_PRESET_REMOVE, ControlKind::PushButton, "Remove", 150, y + 40, 32, 14},
        {IDOK, ControlKind::DefPushButton, "OK", 196, y + 6, 50, 14, CsGroupStart},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 196, y + 24, 50, 14},
    });
    return t;
}

} // namespace

platform::DialogTemplate PitchShiftDialogTemplate()
{
    // Stretch/compress has no counterpart to the units list, which stands under the lock check
    // box.
    return TempoToolTemplate(IDD_PITCH_SHIFT, "Pitch Shift",
                             {
                                 {IDC_STATIC, ControlKind::Static, "Units:", 136, 30, 24, 8},
                                 {IDC_PITCH_UNITS, ControlKind::DropDownList, "", 162, 28, 84, 60, CsGroupStart},
                             },
                             {"Pitch Shift Settings", "Inital Pitch:", IDC_PITCH_INITIAL_BAR, IDC_PITCH_INITIAL,
                              "Final Pitch:", IDC_PITCH_FINAL_BAR, IDC_PITCH_FINAL});
}

platform::DialogTemplate StretchCompressDialogTemplate()
{
    // The left and right ratio ids serve here as initial and final ratio, so code that handles
    // this dialog has to read the left edit as the initial one.
    return TempoToolTemplate(IDD_STRETCH_COMPRESS, "Stretch / Compress Audio", {},
                             {"Stretch / Compress Settings", "Inital Ratio:", IDC_FX_RATIO_BAR_LEFT, IDC_FX_RATIO_LEFT,
                              "Final Ratio:", IDC_FX_RATIO_BAR_RIGHT, IDC_FX_RATIO_RIGHT});
}
