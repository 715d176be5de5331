#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

platform::DialogTemplate Mp3FrequencyDialogTemplate()
{
    return DialogTemplate{
        .id = IDD_MP3_FREQUENCY,
        .caption = "MP3 Save Problem",
        .cx = 260,
        .cy = 110,
        .fontFace = "MS Shell Dlg",
        .controls = {
            {IDI_MP3_FREQUENCY, ControlKind::Picture, "", 7, 7, 21, 20},
            {IDC_STATIC, ControlKind::Static,
             "Sorry, in order to save as an MP3 file, the audio must be in one of the following frequencies: "
             "48,000  44,100  32,000  24,000  22050  16,000  12,000  11,025  or 8,000 Hz",
             36, 7, 217, 36},
            {IDC_STATIC, ControlKind::Static,
             "You can convert the audio to one of these formats by going to \"Tools->Change Audio Quality\" via "
             "the pulldown menu.",
             36, 50, 217, 28},
            {IDOK, ControlKind::DefPushButton, "OK", 105, 89, 50, 14},
        },
    };
}
