/*
 * Describes the folder chooser as data: a tree above, a name box with a history below, and two
 * buttons.
 */
#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

platform::DialogTemplate XFolderDialogTemplate()
{
    // OK has the id IDC_FOLDER_OK while Cancel keeps the standard IDCANCEL, so the two arrive as
    // different kinds of command.
    return DialogTemplate{
        .id = IDD_XFOLDERDIALOG,
        .caption = "Select Folder",
        .cx = 381,
        .cy = 232,
        .controls = {
            {IDC_FOLDER_TREE, ControlKind::FolderTree, "", 7, 7, 367, 196},
            {IDC_FOLDER_NAME_LABEL, ControlKind::Static, "Folder &name:", 7, 213, 54, 8},
            {IDC_FOLDER_HISTORY, ControlKind::ComboBox, "", 63, 211, 219, 130},
            {IDC_FOLDER_OK, ControlKind::DefPushButton, "OK", 288, 210, 40, 14},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 334, 210, 40, 14},
        },
    };
}
