/*
 * Describes the dialog with one color list each for the waveform's body, its outline and the
 * markers; the lists carry no entries here.
 */
#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

platform::DialogTemplate ColorSettingsDialogTemplate()
{
    // Rows are 18 units apart, and each label starts 2 units below the top of its list to line up
    // the texts: 9 and 7, 27 and 25, 45 and 43.
    return DialogTemplate{
        .id = IDD_COLOR_SETTINGS,
        .caption = "Color Settings",
        .cx = 168,
        .cy = 86,
        .fontFace = "MS Shell Dlg",
        .controls = {
            {IDC_STATIC, ControlKind::Static, "Waveform Body:", 7, 9, 62, 8},
            {IDC_BODY_COLOR, ControlKind::DropDownList, "", 72, 7, 89, 120, CsVScroll},
            {IDC_STATIC, ControlKind::Static, "Waveform Outline:", 7, 27, 62, 8},
            {IDC_OUTLINE_COLOR, ControlKind::DropDownList, "", 72, 25, 89, 120, CsVScroll},
            {IDC_STATIC, ControlKind::Static, "Markers:", 7, 45, 62, 8},
            {IDC_MARKER_COLOR, ControlKind::DropDownList, "", 72, 43, 89, 120, CsVScroll},
            {IDOK, ControlKind::DefPushButton, "OK", 27, 65, 50, 14},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 91, 65, 50, 14},
        },
    };
}
