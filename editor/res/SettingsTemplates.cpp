/*
 * Builds four dialogs: the temporary folder, the audio devices, splitting on open and the marker
 * times. Each function returns a fresh fixed layout whose edits and lists start empty and are
 * reached by their ids. The dialogs differ in whether OK and Cancel carry the standard ids or
 * their own, so a handler has to match the template it serves.
 */
#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

platform::DialogTemplate TempFileDialogTemplate()
{
    // The folder field is read-only, so Browse is the way to change it. OK has its own id, while
    // Cancel is the standard IDCANCEL.
    return DialogTemplate{
        .id = IDD_TEMP_FILE,
        .caption = "Temporary File Settings",
        .cx = 250,
        .cy = 90,
        .fontFace = "Microsoft Sans Serif",
        .controls = {
            {IDC_TEMP_FOLDER, ControlKind::Edit, "", 7, 10, 176, 13, CsReadOnly},
            {IDC_BROWSE, ControlKind::PushButton, "Browse...", 191, 9, 52, 14},
            {IDC_STATIC, ControlKind::Static,
             "Note: If the temporary file setting is changed the Wendmoor Audio Editor will need to be closed and "
             "restarted.",
             7, 32, 236, 20},
            {IDC_OK_BUTTON, ControlKind::DefPushButton, "OK", 68, 68, 50, 14},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 132, 68, 50, 14},
        },
    };
}

platform::DialogTemplate IODeviceDialogTemplate()
{
    // Neither button has a standard id, so a handler for IDOK or IDCANCEL gets no click from them.
    // The list height of 80 counts the opened list, as in a Win32 template, so the rows can stand
    // 22 apart.
    return DialogTemplate{
        .id = IDD_IO_DEVICE,
        .caption = "I/O Device Settings",
        .cx = 250,
        .cy = 84,
        .fontFace = "Microsoft Sans Serif",
        .controls = {
            {IDC_STATIC, ControlKind::Static, "Input Device:", 7, 12, 52, 8},
            {IDC_INPUT_DEVICE, ControlKind::DropDownList, "", 62, 10, 181, 80, CsGroupStart},
            {IDC_STATIC, ControlKind::Static, "Output Device:", 7, 34, 52, 8},
            {IDC_OUTPUT_DEVICE, ControlKind::DropDownList, "", 62, 32, 181, 80, CsGroupStart},
            {IDC_OK_BUTTON, ControlKind::DefPushButton, "OK", 68, 60, 50, 14},
            {IDC_IO_DEVICE_CANCEL, ControlKind::PushButton, "Cancel", 132, 60, 50, 14},
        },
    };
}

platform::DialogTemplate SplitSettingDialogTemplate()
{
    // The limit is read-only and is changed by the spin, which joins the edit at x 165 (121 + 44).
    // OK is the sole button.
    return DialogTemplate{
        .id = IDD_SPLIT_SETTINGS,
        .caption = "Split File on Open",
        .cx = 220,
        .cy = 90,
        .fontFace = "MS Shell Dlg",
        .controls = {
            {IDC_ASK_TO_SPLIT, ControlKind::CheckBox, "Ask to split file when file is", 7, 10, 112, 10},
            {IDC_SPLIT_MINUTES, ControlKind::Edit, "", 121, 9, 44, 12, CsReadOnly | CsRightAlign},
            {IDC_SPLIT_SPIN, ControlKind::Spin, "", 165, 9, 10, 12},
            {IDC_STATIC, ControlKind::Static, "or longer.", 178, 10, 36, 8},
            {IDC_STATIC, ControlKind::Static, "Note: Large audio files can be loaded more efficiently ", 7, 32, 196, 8},
            {IDC_STATIC, ControlKind::Static, "when splitting into multiple smaller audio files.", 7, 42, 196, 8},
            {IDOK, ControlKind::DefPushButton, "OK", 85, 68, 50, 14},
        },
    };
}

platform::DialogTemplate MarkerTimesDialogTemplate()
{
    // The format edit has the same rectangle as the begin marker's edit and starts hidden; showing
    // it would put two edits in one place.
    return DialogTemplate{
        .id = IDD_MARKER_TIMES,
        .caption = "Input Marker Times",
        .cx = 180,
        .cy = 78,
        .fontFace = "Microsoft Sans Serif",
        .controls = {
            {IDC_STATIC, ControlKind::Static, "Begin Marker:", 7, 12, 52, 8},
            {IDC_BEGIN_MARKER_TIME, ControlKind::Edit, "", 64, 10, 80, 13, CsRightAlign | CsGroupStart},
            {IDC_MARKER_TIME_FORMAT, ControlKind::Edit, "", 64, 10, 80, 13, CsReadOnly | CsHidden},
            {IDC_STATIC, ControlKind::Static, "End Marker:", 7, 32, 52, 8},
            {IDC_END_MARKER_TIME, ControlKind::Edit, "", 64, 30, 80, 13, CsRightAlign | CsGroupStart},
            {IDOK, ControlKind::DefPushButton, "OK", 33, 56, 50, 14},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 97, 56, 50, 14},
        },
    };
}
