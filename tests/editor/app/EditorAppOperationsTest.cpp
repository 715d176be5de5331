/*
 * Sends operation codes through CEditorApp::PerformOperation and checks what surrounds the edit
 * itself: the result code, the message box, the busy flag, the progress window and the undo and
 * redo rings. The documents start with an entry in both rings, so a redo ring that is emptied or
 * kept shows in redoCount. Operations with parameters first open their dialog; a cancel there ends
 * the call before progress begins or the redo ring is touched.
 */
#include <string>

#include "DocumentFixture.h"
#include "RegionToolResource.h"
#include "Resource.h"
#include "platform/testing/ModalScript.h"

using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

// A progress window that notes whether the application was busy while the
// routine ran.
class BusyWatcher : public FakeOperationDialog {
public:
    // Samples the flag at the moment the routine reports, because PerformOperation has cleared it
    // again by the time it returns.
    void SetMessage(const char* text, int resetPercent) override
    {
        FakeOperationDialog::SetMessage(text, resetPercent);
        busyWhileRunning = AfxGetApp()->IsBusy();
    }
    // Stays -1 if no message ever came, which a test can tell from both busy and idle.
    int busyWhileRunning = -1;
};

class EditorAppOperationsTest : public DocumentFixture {
public:
    // A document with one cut undone, so that both rings hold an entry.
    void DocumentWithBothRings()
    {
        // Two cuts enter the undo ring and the undo moves one of them across, which leaves an
        // entry in each. A single cut would leave the undo ring empty.
        NewDocument(16, 2, Ramp(64, 0), Ramp(8, 0));
        ASSERT_EQ(Cut(0, 8, 0, 1), RESULT_OK);
        ASSERT_EQ(Cut(0, 8, 0, 1), RESULT_OK);
        ASSERT_EQ(doc->UserOpUndo(), RESULT_OK);
        // A fresh progress window after the set-up edits, so that begins and ends count only the
        // operation under test.
        doc->progress = &progress;
        progress = FakeOperationDialog();
    }
};

} // namespace

TEST_F(EditorAppOperationsTest, ResultCodesOfUnknownOperationsAndTheirBoxes)
{
    struct Case {
        int code;
        const char* box;
    };
    const Case cases[] = {
        {OEC_OPERATION_FAILED, "OEC: Operation failed"},
        {OEC_USER_CANCELLED, "User cancelled the operation."},
        {RESULT_CANCELLED, ""},
        {RESULT_FAILED, ""},
        {12345, ""},
        {58367, ""}, // the sine-wave command: no operation reaches it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DocumentWithBothRings();
        boxes.Clear();
        // A code that names no operation comes back as the result. That lets the boxes for result
        // codes be tried without an operation that really fails.
        EXPECT_EQ(app->PerformOperation(c.code, doc.get()), c.code);
        EXPECT_EQ(boxes.Last(), c.box);
        EXPECT_EQ(boxes.Count(), c.box[0] ? 1u : 0u);
        EXPECT_EQ(progress.begins, 1);
        EXPECT_EQ(progress.ends, 1);
        EXPECT_EQ(app->IsBusy(), 0);
        // Even an unknown code empties the redo ring, which held one entry before the call.
        EXPECT_EQ(doc->redoCount, 0);
        EXPECT_EQ(GetOperationName(c.code), nullptr);
    }
}

TEST_F(EditorAppOperationsTest, ParameterDialogDecidesWhetherTheOperationRuns)
{
    struct Case {
        int code;
        // A function and not a reference, because each case builds a new document and the dialog
        // belongs to that document.
        CFXDialog& (*dialog)(CEditorDoc&);
        int shown;
        bool perform;
        int16_t channelsShown; // -1: the dialog is not told
        int performed;         // the result when it runs
        const char* box;       // and the box it shows
    };
    const auto fade = [](CEditorDoc& d) -> CFXDialog& { return d.fadeDialog; };
    const auto mixPaste = [](CEditorDoc& d) -> CFXDialog& { return d.mixPasteDialog; };
    const Case cases[] = {
        {OP_FADE, fade, IDD_FADE, false, 2, 0, ""},
        {OP_FADE, fade, IDD_FADE, true, 2, RESULT_OK, ""},
        // Nothing was ever copied.
        {ID_EDITOR_EDIT_MARKER_PASTE_MIX, mixPaste, IDD_MIX_PASTE, true, 2, RESULT_FAILED,
         "Clipboard is empty.  Nothing to paste."},
    };
    for (const Case& c : cases) {
        // A std::string cannot be built from a null pointer, so the codes in this table must have
        // names.
        SCOPED_TRACE(std::string(GetOperationName(c.code)) + (c.perform ? " performed" : " cancelled"));
        DocumentWithBothRings();
        // A value no document has, so the 2 found afterwards must have been set by
        // PerformOperation from the document's two channels.
        c.dialog(*doc).m_nChannels = -1;
        boxes.Clear();
        ModalScript script;
        // Without this step the script cancels the dialog.
        if (c.perform)
            script.Then([](DialogDriver& dialog) { dialog.Press(platform::IDOK); });
        const int result = app->PerformOperation(c.code, doc.get());
        EXPECT_EQ(script.Shown(), std::vector<int>{c.shown});
        EXPECT_EQ(c.dialog(*doc).m_nChannels, c.channelsShown);
        EXPECT_EQ(app->IsBusy(), 0);
        if (c.perform) {
            EXPECT_EQ(result, c.performed);
            EXPECT_EQ(boxes.Last(), c.box);
            EXPECT_EQ(progress.begins, 1);
            EXPECT_EQ(progress.ends, 1);
            EXPECT_EQ(doc->redoCount, 0);
        } else {
            EXPECT_EQ(result, RESULT_CANCELLED);
            EXPECT_EQ(boxes.Count(), 0u);
            EXPECT_EQ(progress.begins, 0);
            EXPECT_EQ(doc->redoCount, 1);
        }
    }
}

TEST_F(EditorAppOperationsTest, UndoAndRedoKeepTheRedoRingAndSetTheBlockAlign)
{
    DocumentWithBothRings();
    BusyWatcher watcher;
    doc->progress = &watcher;
    // Cleared so that the 4 below must be worked out anew: 2 channels of 16 bits make 2 * 16 / 8 =
    // 4 bytes.
    doc->blockAlign = 0;
    EXPECT_EQ(app->PerformOperation(OP_UNDO, doc.get()), RESULT_OK);
    EXPECT_EQ(watcher.busyWhileRunning, 1);
    EXPECT_EQ(app->IsBusy(), 0);
    // The undo adds to the one entry already there, and the redo below takes one away again: 1, 2,
    // 1.
    EXPECT_EQ(doc->redoCount, 2);
    EXPECT_EQ(doc->blockAlign, 4);
    EXPECT_EQ(watcher.messages.front(), "Performing undo operation...");
    EXPECT_EQ(app->PerformOperation(OP_REDO, doc.get()), RESULT_OK);
    EXPECT_EQ(doc->redoCount, 1);
    // Any other operation, failing or not, empties the redo ring; a copy
    // leaves the undo ring alone.
    doc->selectionEnd = 8;
    const int16_t undoCount = doc->undoCount;
    EXPECT_EQ(app->PerformOperation(OP_COPY, doc.get()), RESULT_OK);
    EXPECT_EQ(doc->redoCount, 0);
    EXPECT_EQ(doc->undoCount, undoCount);
    // Undo, redo and copy each begin and end the progress once.
    EXPECT_EQ(watcher.begins, 3);
    EXPECT_EQ(watcher.ends, 3);
}

TEST_F(EditorAppOperationsTest, OperationsAreNamedByTheirCodes)
{
    EXPECT_STREQ(GetOperationName(OP_CUT), "OP_CUT");
    // The plain numbers pin the values of the codes. A renumbered constant would still pass when
    // tested by its own name, but it fails here.
    EXPECT_STREQ(GetOperationName(2136), "OP_CUT");
    EXPECT_STREQ(GetOperationName(144), "OP_PASTE_OVER");
    EXPECT_STREQ(GetOperationName(32859), "Stretch / Compress");
    EXPECT_STREQ(GetOperationName(170), "OP_HANDLE_RECORD");
    EXPECT_STREQ(GetOperationName(3135), "WRITE_WAV_FILE");
}
