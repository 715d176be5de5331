/*
 * Builds the template of the progress dialog: a message, a remaining time line, a bar with its
 * percentage and a Cancel button.
 */
#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

platform::DialogTemplate OperationDialogTemplate()
{
    // The bar starts hidden. The percent field holds the number alone and ends at x 173; the %
    // sign is a separate label at 175, so text written to the field must leave the sign out.
    return DialogTemplate{
        .id = IDD_OPERATION,
        .caption = "",
        .cx = 275,
        .cy = 54,
        .fontFace = "Microsoft Sans Serif",
        .style = DsModalFrame | DsVisible | DsSetForeground,
        .controls = {
            {IDC_OP_MESSAGE, ControlKind::Static, "", 7, 10, 137, 8},
            {IDC_OP_TIME_LABEL, ControlKind::Static, "Estimated Remaining Time:", 7, 20, 91, 8},
            {IDC_OP_TIME_LEFT, ControlKind::Static, "", 98, 20, 129, 8},
            {IDC_OP_PROGRESS, ControlKind::Progress, "Progress1", 7, 31, 150, 11, CsHidden | CsSmooth},
            {IDC_OP_PERCENT, ControlKind::Static, "0", 162, 32, 11, 8, CsRightAlign},
            {IDC_STATIC, ControlKind::Static, "%", 175, 32, 8, 8},
            {IDC_OP_CANCEL, ControlKind::PushButton, "Cancel", 201, 29, 50, 14},
        },
    };
}
