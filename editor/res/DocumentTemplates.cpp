/*
 * Describes two dialogs as plain layout data: the one that asks for the audio quality of a new
 * file, and a bare frame for effect parameters.
 */
#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

platform::DialogTemplate NewAudioDialogTemplate()
{
    // The flag on the first radio button of each box splits the four into two independent choices.
    // The rate can be picked from the list or typed into the edit below it; the template does not
    // link the two, so keeping them in step is up to the dialog's code.
    return DialogTemplate{
        .id = IDD_NEW_AUDIO,
        .caption = "New File Audio Quality",
        .cx = 200,
        .cy = 122,
        .fontFace = "Microsoft Sans Serif",
        .controls = {
            {IDC_STATIC, ControlKind::GroupBox, "Channels", 7, 7, 80, 40},
            {IDC_NEW_STEREO, ControlKind::RadioButton, "Stereo", 14, 18, 60, 10, CsGroupStart},
            {IDC_NEW_MONO, ControlKind::RadioButton, "Mono", 14, 30, 60, 10},
            {IDC_STATIC, ControlKind::GroupBox, "Resolution", 100, 7, 80, 40},
            {IDC_NEW_16BIT, ControlKind::RadioButton, "16 Bit", 107, 18, 60, 10, CsGroupStart},
            {IDC_NEW_8BIT, ControlKind::RadioButton, "8 Bit", 107, 30, 60, 10},
            {IDC_STATIC, ControlKind::Static, "Typical Sample Rates:", 7, 58, 86, 8},
            {IDC_NEW_RATE_LIST, ControlKind::DropDownList, "", 100, 56, 80, 120, CsGroupStart},
            {IDC_STATIC, ControlKind::Static, "Specific Sample Rate:", 7, 78, 86, 8},
            {IDC_NEW_RATE, ControlKind::Edit, "", 100, 76, 80, 13, CsGroupStart},
            {IDOK, ControlKind::DefPushButton, "OK", 40, 100, 50, 14},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 110, 100, 50, 14},
        },
    };
}

platform::DialogTemplate FxParametersDialogTemplate()
{
    // Only the two buttons are given. The 28 units above them are empty, so parameter fields have
    // to be added, and the size adapted, at run time.
    return DialogTemplate{
        .id = IDD_FX_PARAMETERS,
        .caption = "Parameters",
        .cx = 160,
        .cy = 50,
        .fontFace = "Microsoft Sans Serif",
        .controls = {
            {IDOK, ControlKind::DefPushButton, "OK", 20, 28, 50, 14},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 90, 28, 50, 14},
        },
    };
}
