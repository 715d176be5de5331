/*
 * Describes the dialog that shows the audio's present channels, rate and resolution in read-only
 * fields and offers new values beside and below them. It is pure layout data: the fields and lists
 * start out empty, and no radio button is chosen here, so the code that opens the dialog has to
 * fill them in.
 */
#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

DialogTemplate ChangeQualityDialogTemplate()
{
    // A row gives id, kind, text, x, y, width, height and, where needed, style flags. CsGroupStart
    // on "Stereo" and again on "16 Bit" keeps the two radio pairs apart, so that choosing a
    // resolution does not clear the channel choice. OK and Cancel have ids of their own here
    // instead of IDOK and IDCANCEL, so a handler must be tied to those.
    return DialogTemplate{
        .id = IDD_CHANGE_QUALITY,
        .caption = "Change Current Audio Quality",
        .cx = 252,
        .cy = 176,
        .fontFace = "Microsoft Sans Serif",
        .controls = {
            {IDC_STATIC, ControlKind::GroupBox, "Current Audio Quality", 7, 4, 116, 62},
            {IDC_STATIC, ControlKind::Static, "Channels:", 13, 18, 52, 8},
            {IDC_CQ_CURRENT_CHANNELS, ControlKind::Edit, "", 66, 16, 52, 12, CsReadOnly},
            {IDC_STATIC, ControlKind::Static, "Sample Rate:", 13, 33, 52, 8},
            {IDC_CQ_CURRENT_RATE, ControlKind::Edit, "", 66, 31, 52, 12, CsReadOnly},
            {IDC_STATIC, ControlKind::Static, "Resolution:", 13, 48, 52, 8},
            {IDC_CQ_CURRENT_BITS, ControlKind::Edit, "", 66, 46, 52, 12, CsReadOnly},
            {IDC_STATIC, ControlKind::GroupBox, "New Channels", 129, 4, 116, 30},
            {IDC_CQ_STEREO, ControlKind::RadioButton, "Stereo", 136, 17, 48, 10, CsGroupStart},
            {IDC_CQ_MONO, ControlKind::RadioButton, "Mono", 188, 17, 48, 10},
            {IDC_STATIC, ControlKind::GroupBox, "New Resolution", 129, 36, 116, 30},
            {IDC_CQ_16_BIT, ControlKind::RadioButton, "16 Bit", 136, 49, 48, 10, CsGroupStart},
            {IDC_CQ_8_BIT, ControlKind::RadioButton, "8 Bit", 188, 49, 48, 10},
            {IDC_STATIC, ControlKind::GroupBox, "New Sample Rate", 7, 70, 238, 50},
            {IDC_STATIC, ControlKind::Static, "Typical Sample Rates:", 13, 84, 84, 8},
            {IDC_CQ_TYPICAL_RATES, ControlKind::DropDownList, "", 100, 82, 70, 120, CsGroupStart},
            {IDC_STATIC, ControlKind::Static, "Specific Sample Rate:", 13, 102, 84, 8},
            {IDC_CQ_RATE, ControlKind::Edit, "", 100, 100, 70, 12, CsGroupStart},
            {IDC_CQ_MIX, ControlKind::CheckBox, "Mix left and right at 50% when Stereo -> Mono", 7, 126, 238, 10,
             CsGroupStart},
            {IDC_CQ_OK, ControlKind::DefPushButton, "OK", 130, 152, 54, 14, CsGroupStart},
            {IDC_CQ_CANCEL, ControlKind::PushButton, "Cancel", 191, 152, 54, 14},
        },
    };
}
