/*
 * Builds the templates of two small floating panels, one showing the audio format as text and one
 * with two level bars and a monitoring switch. Both are fixed layouts returned by value, and the
 * ids from Resource.h are the link between a field and the code that updates it.
 */
#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

platform::DialogTemplate QualityDialogTemplate()
{
    // Both fields are read-only edits, so their text comes from the program and not from typing.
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

platform::DialogTemplate LevelsDialogTemplate()
{
    // The bars share x 26 and width 105 and sit 13 units apart, so their ends line up and the two
    // channels can be compared.
    return DialogTemplate{
        .id = IDD_LEVELS,
        .caption = "Audio Levels",
        .cx = 139,
        .cy = 54,
        .fontFace = "Microsoft Sans Serif",
        // Like the quality panel: usable beside the main window's dialogs.
        .style = DsCaption | DsUnowned,
        .controls = {
            {IDC_STATIC, ControlKind::Static, "Left:", 5, 9, 20, 9},
            {IDC_LEVEL_LEFT, ControlKind::Progress, "", 26, 8, 105, 11, CsSmooth},
            {IDC_STATIC, ControlKind::Static, "Right:", 5, 22, 20, 9},
            {IDC_LEVEL_RIGHT, ControlKind::Progress, "", 26, 21, 105, 11, CsSmooth},
            {IDC_MONITOR_INPUT, ControlKind::CheckBox, "Monitor Input", 40, 34, 59, 15},
        },
    };
}
