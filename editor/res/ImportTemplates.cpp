/*
 * Describes two dialogs met when opening audio as data: one asks for the format of raw PCM, the
 * other whether to split a large file. Neither template says which radio starts out checked or
 * what the edits hold, so the code showing them has to set that. Radios belong together by their
 * order in the list, which makes that order part of the behavior.
 */
#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

// Three radio groups follow one another, each opened by CsGroupStart on its first button. A new
// choice has to go inside its own run, or it would join a neighboring group.
platform::DialogTemplate PCMDialogTemplate()
{
    // The rate edit starts a group of its own, which closes the sample rate radios. It is indented
    // to x = 104 under "User Specified", the choice it belongs to.
    return DialogTemplate{
        .id = IDD_PCM_IMPORT,
        .caption = "PCM Audio Import",
        .cx = 230,
        .cy = 130,
        .fontFace = "Microsoft Sans Serif",
        .controls = {
            {IDC_STATIC, ControlKind::GroupBox, "Resolution", 7, 7, 70, 40},
            {IDC_PCM_16BIT, ControlKind::RadioButton, "16 Bit", 14, 18, 55, 10, CsGroupStart},
            {IDC_PCM_8BIT, ControlKind::RadioButton, "8 Bit", 14, 30, 55, 10},
            {IDC_STATIC, ControlKind::GroupBox, "Channels", 7, 52, 70, 40},
            {IDC_PCM_STEREO, ControlKind::RadioButton, "Stereo", 14, 63, 55, 10, CsGroupStart},
            {IDC_PCM_MONO, ControlKind::RadioButton, "Mono", 14, 75, 55, 10},
            {IDC_STATIC, ControlKind::GroupBox, "Sample Rate", 85, 7, 138, 85},
            {IDC_PCM_44100, ControlKind::RadioButton, "44100 Hz", 92, 18, 80, 10, CsGroupStart},
            {IDC_PCM_22050, ControlKind::RadioButton, "22050 Hz", 92, 30, 80, 10},
            {IDC_PCM_11025, ControlKind::RadioButton, "11025 Hz", 92, 42, 80, 10},
            {IDC_PCM_USER_RATE, ControlKind::RadioButton, "User Specified (in Hz):", 92, 54, 100, 10},
            {IDC_PCM_RATE, ControlKind::Edit, "", 104, 68, 60, 13, CsGroupStart},
            {IDOK, ControlKind::DefPushButton, "OK", 55, 106, 50, 14},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 125, 106, 50, 14},
        },
    };
}

// There is no Cancel button; declining the split is done with the second radio and OK.
platform::DialogTemplate SplitOnLoadDialogTemplate()
{
    // The two radios are one group although five other controls stand between them, because none
    // of those carries CsGroupStart; adding it to one would break the pair. The number of parts is
    // read-only and the spin touches its right edge (90 + 24 = 114), so the count is changed by
    // the spin and not by typing.
    return DialogTemplate{
        .id = IDD_SPLIT_ON_LOAD,
        .caption = "Split Audio File",
        .cx = 250,
        .cy = 120,
        .fontFace = "Microsoft Sans Serif",
        .controls = {
            {IDC_SPLIT_INTO, ControlKind::RadioButton, "Split audio file into", 7, 10, 80, 10, CsGroupStart},
            {IDC_SPLIT_PARTS, ControlKind::Edit, "", 90, 9, 24, 12, CsReadOnly | CsRightAlign},
            {IDC_SPLIT_PARTS_SPIN, ControlKind::Spin, "", 114, 9, 10, 12},
            {IDC_STATIC, ControlKind::Static, "separate files.", 128, 10, 60, 8},
            {IDC_STATIC, ControlKind::Static, "Each file will be approximately ", 19, 26, 110, 8},
            {IDC_SPLIT_PART_LENGTH, ControlKind::Edit, "", 130, 24, 60, 12, CsReadOnly | CsRightAlign},
            {IDC_DONT_SPLIT, ControlKind::RadioButton, "Don't split - Load the entire audio file", 7, 44, 200, 10},
            {IDC_SPLIT_DONT_ASK, ControlKind::CheckBox, "Don't ask this again (can be changed in 'Settings')", 7, 60,
             230, 10, CsGroupStart},
            {IDC_STATIC, ControlKind::Static, "Note: Large audio files can be loaded more efficiently ", 7, 76, 236, 8},
            {IDC_STATIC, ControlKind::Static, "when splitting into multiple smaller audio files.", 7, 86, 236, 8},
            {IDOK, ControlKind::DefPushButton, "OK", 100, 100, 50, 14},
        },
    };
}
