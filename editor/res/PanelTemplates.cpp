#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

platform::DialogTemplate QualityDialogTemplate()
{
    return DialogTemplate{
        .id = IDD_QUALITY,
        .caption = "Audio Quality",
        .cx = 139,
        .cy = 39,
        .fontFace = "Microsoft Sans Serif",
        // The panel floats beside the main window, so the main window's
        // dialogs must leave it usable.
        .style = DsCaption | DsUnowned,
        .controls = {
            {IDC_STATIC, ControlKind::Static, "Frequency:", 7, 8, 44, 9},
            {IDC_QUALITY_RATE, ControlKind::Edit, "", 55, 6, 77, 12, CsReadOnly | CsCenter},
            {IDC_STATIC, ControlKind::Static, "Resolution:", 7, 23, 44, 9},
            {IDC_QUALITY_BITS, ControlKind::Edit, "", 55, 21, 77, 12, CsReadOnly | CsCenter},
        },
    };
}
