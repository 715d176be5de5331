/*
 * Describes the message box for interrupted playback as data: an icon, an explanation, three
 * possible causes and a support address. The function returns a new template by value on each
 * call, so a caller can set the caption on its own copy.
 */
#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

// The text column runs from x = 36 to 293. Each cause is a "--" at 36 and a paragraph at 48 whose
// width of 245 ends on the same edge, so a longer text needs more height and the rows below moved
// down.
platform::DialogTemplate AudioIOFailureDialogTemplate()
{
    // Designated initializers have to follow the order in which DialogTemplate declares its
    // fields.
    return DialogTemplate{
        .id = IDD_AUDIO_IO_FAILURE,
        .caption = "", // named for the kind of failure when shown
        .cx = 300,
        .cy = 176,
        .fontFace = "MS Shell Dlg",
        .controls = {
            {IDI_AUDIO_IO_FAILURE, ControlKind::Picture, "", 7, 7, 21, 20},
            {IDC_FAILURE_PARAGRAPH, ControlKind::Static,
             "Interruption in playback due to playback mechanism not receiving audio in a timely manner.  This is "
             "usually caused by one of the following:",
             36, 7, 257, 26},
            {IDC_STATIC, ControlKind::Static, "--", 36, 40, 10, 8},
            {IDC_STATIC, ControlKind::Static,
             "Your system does not meet this programs system requirements causing lack of necessary system resources "
             "(processing speed or memory) .",
             48, 40, 245, 24},
            {IDC_STATIC, ControlKind::Static, "--", 36, 68, 10, 8},
            {IDC_STATIC, ControlKind::Static,
             "Lack of system resources (processing speed or memory) due to having too many other programs open and "
             "operating while using this program.",
             48, 68, 245, 24},
            {IDC_STATIC, ControlKind::Static, "--", 36, 96, 10, 8},
            {IDC_STATIC, ControlKind::Static,
             "There is a slight chance that anti-virus programs that scan newly written data for virus threats may be "
             "halting the system and resulting in audio i/o failure.",
             48, 96, 245, 24},
            {IDC_STATIC, ControlKind::Static, "If none of these possibilities apply, please contact us by email so",
             36, 126, 257, 8},
            {IDC_STATIC, ControlKind::Static, "we can attempt to resolve the problem:", 36, 136, 134, 8},
            {IDC_FAILURE_LINK, ControlKind::Static, WENDMOOR_SUPPORT_ADDRESS, 172, 136, 121, 8},
            {IDOK, ControlKind::DefPushButton, "OK", 125, 155, 50, 14},
        },
    };
}
