#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

platform::DialogTemplate RecordingDialogTemplate()
{
    // The animation is drawn at (23, 27) pixels, 83 x 54, left of the time.
    return DialogTemplate{
        .id = IDD_RECORDING,
        .caption = "Recording",
        .cx = 170,
        .cy = 62,
        .controls = {
            {IDC_STATIC, ControlKind::Static, "Recording time:", 86, 10, 76, 9},
            {IDC_RECORD_TIME, ControlKind::Edit, "", 86, 20, 76, 13, CsReadOnly | CsCenter},
            {IDC_RECORD_STOP, ControlKind::DefPushButton, "Stop", 99, 40, 50, 14},
        },
    };
}
