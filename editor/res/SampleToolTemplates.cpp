/*
 * Builds the dialogs of the volume, copy channel, mute, invert, reverse and swap tools, which all
 * start with the same Apply To group. All but the volume dialog go through SmallToolTemplate,
 * which adds the tool's own controls and then the buttons; mute, invert and reverse reach it by
 * way of ChannelToolTemplate, which supplies two channel checks. Controls are appended in
 * sequence, and CsGroupStart marks where a new group begins, so the order of the calls matters.
 */
#include "DialogResources.h"
#include "FXResource.h"
#include "Resource.h"

using namespace platform;

namespace {

// The Apply To group at the top left of a tool's dialog.
void AddApplyTo(DialogTemplate& t)
{
    // CsGroupStart on the first radio and its absence on the next two makes the three exclusive. A
    // radio appended after them must start a new group, or it would join these.
    t.controls.insert(t.controls.end(), {
        {IDC_STATIC, ControlKind::GroupBox, "Apply To", 7, 7, 112, 52},
        {IDC_FX_APPLY_HIGHLIGHTED, ControlKind::RadioButton, "Highlighted Section", 14, 19, 100, 10, CsGroupStart},
        {IDC_FX_APPLY_MARKERS, ControlKind::RadioButton, "Between Markers", 14, 32, 100, 10},
        {IDC_FX_APPLY_ALL, ControlKind::RadioButton, "All Audio", 14, 45, 100, 10},
    });
}

// The small tools: Apply To at the top left, the tool's own choices below
// it and OK and Cancel on the right. `ownRows` is the number of 14-unit rows
// the tool's own controls take below the group.
DialogTemplate SmallToolTemplate(int id, const char* caption, std::vector<DialogControl> ownControls, int ownRows)
{
    // The height is 66 for the group and its margins, 14 per row, and 4 more when there are rows:
    // two rows give 66 + 28 + 4 = 98, none gives 66. The row count is not taken from ownControls,
    // so the caller has to keep the two in step.
    DialogTemplate t{
        .id = id,
        .caption = caption,
        .cx = 194,
        .cy = 66 + ownRows * 14 + (ownRows > 0 ? 4 : 0),
        .fontFace = "Microsoft Sans Serif",
        .controls = {},
    };
    AddApplyTo(t);
    t.controls.insert(t.controls.end(), ownControls.begin(), ownControls.end());
    t.controls.insert(t.controls.end(), {
        {IDOK, ControlKind::DefPushButton, "OK", 134, 11, 50, 14, CsGroupStart},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 134, 29, 50, 14},
    });
    return t;
}

// The channels a tool works on, each checked on its own.
DialogTemplate ChannelToolTemplate(int id, const char* caption)
{
    return SmallToolTemplate(id, caption,
                             {
                                 {IDC_FX_LEFT_CHANNEL, ControlKind::CheckBox, "Left Channel", 14, 66, 100, 10, CsGroupStart},
                                 {IDC_FX_RIGHT_CHANNEL, ControlKind::CheckBox, "Right Channel", 14, 80, 100, 10, CsGroupStart},
                             },
                             2);
}

} // namespace

platform::DialogTemplate VolumeDialogTemplate()
{
    DialogTemplate t{
        .id = IDD_VOLUME,
        .caption = "Adjust Volume Level",
        .cx = 250,
        .cy = 142,
        .fontFace = "Microsoft Sans Serif",
        .controls = {},
    };
    AddApplyTo(t);
    // Laid out here and not by SmallToolTemplate: the dialog is 250 units wide instead of 194 and
    // has its buttons side by side at the bottom.
    t.controls.insert(t.controls.end(), {
        {IDC_STATIC, ControlKind::Static, "Units:", 128, 12, 26, 8},
        {IDC_FX_UNITS, ControlKind::DropDownList, "", 156, 10, 80, 60, CsGroupStart},
        {IDC_FX_LOCK, ControlKind::CheckBox, "Lock Left and Right Channels", 128, 32, 115, 10, CsGroupStart},
        {IDC_STATIC, ControlKind::GroupBox, "Volume Level", 7, 66, 236, 50},
        {IDC_STATIC, ControlKind::Static, "Left Channel:", 14, 80, 50, 8},
        {IDC_FX_VOLUME1_LEFT, ControlKind::Edit, "", 66, 78, 40, 12, CsGroupStart},
        {IDC_FX_VOLUME1_UNIT_LEFT, ControlKind::Static, "", 108, 80, 14, 8},
        {IDC_FX_VOLUME1_BAR_LEFT, ControlKind::ScrollBar, "", 124, 79, 112, 10},
        {IDC_STATIC, ControlKind::Static, "Right Channel:", 14, 98, 50, 8},
        {IDC_FX_VOLUME1_RIGHT, ControlKind::Edit, "", 66, 96, 40, 12, CsGroupStart},
        {IDC_FX_VOLUME1_UNIT_RIGHT, ControlKind::Static, "", 108, 98, 14, 8},
        {IDC_FX_VOLUME1_BAR_RIGHT, ControlKind::ScrollBar, "", 124, 97, 112, 10},
        {IDOK, ControlKind::DefPushButton, "OK", 68, 122, 50, 14, CsGroupStart},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 132, 122, 50, 14},
    });
    return t;
}

platform::DialogTemplate CopyChannelDialogTemplate()
{
    // The second radio continues the group that the first one starts, so the copy direction is
    // chosen independently of the Apply To radios.
    return SmallToolTemplate(
        IDD_COPY_CHANNEL, "Copy Channel",
        {
            {IDC_COPY_LEFT_TO_RIGHT, ControlKind::RadioButton, "Copy Left Channel to Right", 14, 66, 120, 10, CsGroupStart},
            {IDC_COPY_RIGHT_TO_LEFT, ControlKind::RadioButton, "Copy Right Channel to Left", 14, 80, 120, 10},
        },
        2);
}

platform::DialogTemplate MuteDialogTemplate()
{
    return ChannelToolTemplate(IDD_MUTE, "Mute");
}

platform::DialogTemplate InvertDialogTemplate()
{
    return ChannelToolTemplate(IDD_INVERT, "Invert Audio");
}

platform::DialogTemplate ReverseDialogTemplate()
{
    return ChannelToolTemplate(IDD_REVERSE, "Reverse");
}

platform::DialogTemplate SwapDialogTemplate()
{
    // With no controls of its own, the CsGroupStart on OK is what ends the Apply To radios.
    return SmallToolTemplate(IDD_SWAP, "Swap Channels", {}, 0);
}
