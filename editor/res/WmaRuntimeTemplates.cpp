/*
 * Lays out two dialogs about missing Windows Media support: one asks whether to install it, the
 * other reports a failed install. Both hold texts that are empty here and only reserve room, so
 * the dialog's code has to fill them before they show anything.
 */
#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

// No is IDCANCEL, the same answer as Escape by Windows convention; Yes has an id of its own and
// needs its own handler. Yes is the default button, so Enter chooses it.
platform::DialogTemplate WmaInstallDialogTemplate()
{
    return DialogTemplate{
        .id = IDD_WMA_INSTALL,
        .caption = "Windows Media Support Needed",
        .cx = 270,
        .cy = 124,
        .fontFace = "MS Shell Dlg",
        .controls = {
            {IDI_WMA_RUNTIME, ControlKind::Picture, "", 7, 7, 21, 20},
            {IDC_STATIC, ControlKind::Static,
             "If you have recently installed the Wendmoor Audio Editor please reboot your system so that all media "
             "support packages can take effect.",
             36, 7, 227, 26},
            {IDC_WMA_INSTALL_TEXT, ControlKind::Static, "", 36, 38, 227, 58},
            {IDC_WMA_INSTALL_YES, ControlKind::DefPushButton, "Yes", 76, 103, 50, 14},
            {IDCANCEL, ControlKind::PushButton, "No", 144, 103, 50, 14},
        },
    };
}

// OK is the only button, as nothing is left to choose. The link is an ordinary static control
// here, with no text until the dialog sets one.
platform::DialogTemplate WmaRedistFailDialogTemplate()
{
    return DialogTemplate{
        .id = IDD_WMA_REDIST_FAIL,
        .caption = "Windows Media Audio Support - Install Failure",
        .cx = 290,
        .cy = 160,
        .fontFace = "MS Shell Dlg",
        .controls = {
            {IDI_WMA_RUNTIME, ControlKind::Picture, "", 7, 7, 21, 20},
            {IDC_STATIC, ControlKind::Static,
             "The Windows Media Package failed to install.  Without this package installed you may not be able to "
             "open, edit or save WMA (Windows Media Audio) files.  A manual install may resolve the issue.",
             36, 7, 247, 34},
            // Why the library would not load and what provides it.
            {IDC_WMA_REDIST_REASON, ControlKind::Static, "", 36, 46, 247, 58},
            {IDC_STATIC, ControlKind::Static, "Click here to download the Windows Media Package:", 36, 110, 247, 8},
            {IDC_WMA_REDIST_LINK, ControlKind::Static, "", 36, 121, 247, 8},
            {IDOK, ControlKind::DefPushButton, "OK", 120, 139, 50, 14},
        },
    };
}
