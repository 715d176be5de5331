#include "DialogResources.h"
#include "FXResource.h"
#include "Resource.h"

using namespace platform;

namespace {

// The Apply To group at the top left of a tool's dialog.
void AddApplyTo(DialogTemplate& t)
{
    t.controls.insert(t.controls.end(), {
        {IDC_STATIC, ControlKind::GroupBox, "Apply To", 7, 7, 112, 52},
        {IDC_FX_APPLY_HIGHLIGHTED, ControlKind::RadioButton, "Highlighted Section", 14, 19, 100, 10, CsGroupStart},
        {IDC_FX_APPLY_MARKERS, ControlKind::RadioButton, "Between Markers", 14, 32, 100, 10},
        {IDC_FX_APPLY_ALL, ControlKind::RadioButton, "All Audio", 14, 45, 100, 10},
    });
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
    DialogTemplate t{
        .id = IDD_COPY_CHANNEL,
        .caption = "Copy Channel",
        .cx = 194,
        .cy = 98,
        .fontFace = "Microsoft Sans Serif",
        .controls = {},
    };
    AddApplyTo(t);
    t.controls.insert(t.controls.end(), {
        {IDC_COPY_LEFT_TO_RIGHT, ControlKind::RadioButton, "Copy Left Channel to Right", 14, 66, 120, 10, CsGroupStart},
        {IDC_COPY_RIGHT_TO_LEFT, ControlKind::RadioButton, "Copy Right Channel to Left", 14, 80, 120, 10},
        {IDOK, ControlKind::DefPushButton, "OK", 134, 11, 50, 14, CsGroupStart},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 134, 29, 50, 14},
    });
    return t;
}
