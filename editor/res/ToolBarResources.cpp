/*
 * Describes the two toolbars as data and hands them out by id. LoadToolBarResource builds both on
 * its first call and afterwards returns references to the same constant objects, so callers share
 * them. The lists also hold the places without a button, such as gaps and time fields, in their
 * order among the buttons.
 */
#include "ToolBarResources.h"

#include "Resource.h"

using namespace platform;

namespace {

// A button is 7 pixels wider and higher than its picture.
constexpr int kButtonMargin = 7;

// Without the gap and the separators, the entries follow the eleven columns of the upper picture
// strips, so a button added or moved here needs its picture added or moved too. The size comes to
// 63 x 29.
ToolBarTemplate UpperToolBar()
{
    return ToolBarTemplate{
        IDR_MAINFRAME,
        70 - kButtonMargin,
        36 - kButtonMargin,
        {
            {ID_TOOLBAR_GAP, ""},
            {ID_FILE_NEW, "Create a new audio file"},
            {ID_FILE_OPEN, "Open a new audio file"},
            {ID_FILE_SAVE_AUDIO, "Save the current audio file"},
            {ID_SEPARATOR, ""},
            {ID_EDIT_CUT, "Cut the selected audio to the clipboard"},
            {ID_EDIT_COPY, "Copy the selected audio to the clipboard"},
            {ID_EDIT_PASTE_INSERT, "Paste insert audio from the clipboard"},
            {ID_EDIT_PASTE_OVER, "Paste over audio from the clipboard"},
            {ID_EDIT_DELETE_SECTION, "Delete selected audio"},
            {ID_SEPARATOR, ""},
            {ID_EDIT_UNDO, "Undo the last operation"},
            {ID_EDIT_REDO, "Redo the last undo operation"},
            {ID_SEPARATOR, ""},
            {ID_HELP_LAUNCH, "Launch Help Documentation"},
        },
    };
}

// The time fields and the slider have an empty second string and a third one instead; the six
// buttons follow the picture order of the lower strips. The size comes to 48 x 33, the 33 being 40
// less the margin.
ToolBarTemplate LowerToolBar()
{
    return ToolBarTemplate{
        IDR_LOWER_TOOLBAR,
        // Seven pixels higher than its 33-pixel pictures, so the time fields
        // fit under their captions.
        55 - kButtonMargin,
        33,
        {
            {ID_TOOLBAR_GAP, ""},
            {IDC_START_TIME, "", "Start"},
            {IDC_GAP_AFTER_START, ""},
            {IDC_END_TIME, "", "End"},
            {IDC_GAP_AFTER_END, ""},
            {IDC_LENGTH_TIME, "", "Length"},
            {IDC_GAP_AFTER_LENGTH, ""},
            {ID_PLAY, "Play the current audio"},
            {ID_PLAY_LOOP, "Play the current audio in loop mode"},
            {ID_REWIND, "Rewind to the beginning of the current audio file"},
            {ID_FAST_FORWARD, "Fastfoward to the end of the current audio file"},
            {ID_STOP, "Stop playing the current audio file"},
            {ID_RECORD, "Record new audio"},
            {ID_SEPARATOR, ""},
            {IDC_PROJECT_SLIDER, "", "Position"},
        },
    };
}

} // namespace

const ToolBarTemplate& LoadToolBarResource(int id)
{
    static const ToolBarTemplate upper = UpperToolBar();
    static const ToolBarTemplate lower = LowerToolBar();
    static const ToolBarTemplate missing;
    if (id == IDR_MAINFRAME)
        return upper;
    return id == IDR_LOWER_TOOLBAR ? lower : missing;
}
