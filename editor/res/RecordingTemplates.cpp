/*
 * Builds the recording dialog: a framed text block with the record time and a Stop button, which
 * leaves the left side free for the animation.
 */
#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

// The frame starts at x 78 in dialog units, which scale with the font, while the picture is placed
// in pixels, so another font shifts one against the other.
platform::DialogTemplate RecordingDialogTemplate()
{
    // The animation is drawn at (23, 27) pixels, 83 x 54, left of the frame.
    return DialogTemplate{
        .id = IDD_RECORDING,
        .caption = "Recording Audio",
        .cx = 206,
        .cy = 84,
        .controls = {
            {IDC_STATIC, ControlKind::GroupBox, "", 78, 4, 121, 73},
            {IDC_STATIC, ControlKind::Static, "Recording...  ", 86, 13, 106, 9},
            {IDC_STATIC, ControlKind::Static, "Press Stop When Complete.", 86, 24, 106, 9},
            {IDC_STATIC, ControlKind::Static, "Record Time:", 86, 40, 46, 9},
            {IDC_RECORD_TIME, ControlKind::Edit, "", 132, 38, 60, 13, CsReadOnly | CsCenter},
            {IDC_RECORD_STOP, ControlKind::DefPushButton, "Stop", 114, 57, 50, 14},
        },
    };
}
