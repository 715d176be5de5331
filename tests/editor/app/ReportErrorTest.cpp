/*
 * Drives ReportError through a recorded message box and a recorded clipboard, so that the report's
 * text, the returned answer and the copy can be checked without a user. The fixture supplies the
 * state the function reads: an application object, a main window with its system window, and a
 * last system error of zero. A test queues box answers or names a clipboard step to fail, calls
 * ReportError, then reads what the two recorders kept.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "EditorApp.h"
#include "Generic.h"
#include "platform/LastError.h"
#include "platform/MainWindow.h"
#include "platform/Wnd.h"
#include "platform/testing/ClipboardRecorder.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;
using platform::testing::ClipboardRecorder;
using platform::testing::MessageBoxRecorder;

namespace {

// Brings its own blank line, so the expected texts append it straight after the system message.
const std::string kClosing = std::string("\n\nClicking \"OK\" copies this information to the clipboard.  You\n"
                                         "will then be able to easily paste the information into an email.\n"
                                         "Please send to ")
    + WENDMOOR_SUPPORT_ADDRESS + " - we will resolve\nthe problem as soon as possible.  Thank you.";

// The program as ReportError finds it: the application object and a main
// window that has its system window.
class ReportErrorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::testing::EnsureWindowSystem();
        app = std::make_unique<CEditorApp>();
        ASSERT_TRUE(mainWindow.CreateTopLevel("Editor", Rect{0, 0, 200, 100}, 0));
        SetMainWindow(&mainWindow);
        // Cleared last, so that no code left by the window setup or an earlier test shows up where
        // a report is expected to say 0.
        SetLastSystemError(0);
    }
    void TearDown() override
    {
        // Unset before the window is destroyed, so the global pointer never names a dead window.
        SetMainWindow(nullptr);
        mainWindow.DestroyWindow();
        platform::testing::FlushDestroyedWindows();
        SetLastSystemError(0);
    }

    // Held by pointer so that a test can destroy the application midway.
    std::unique_ptr<CEditorApp> app;
    CWnd mainWindow;
    MessageBoxRecorder boxes;
    ClipboardRecorder clipboard;
};

} // namespace

TEST_F(ReportErrorTest, ReportNamesMessageCodeUnitAndLineAndIsCopiedOnOk)
{
    // The folder and extension are dropped from the path, which leaves EditorDoc::812. No answer
    // is queued, so the box returns 1, which counts as OK and leads to the copy.
    EXPECT_EQ(ReportError("./editor/core/EditorDoc.cpp", 812, "Failed to map work file."), 1);
    const std::string expected = "v1.5.2: Error Message: Failed to map work file.\n\nSystem Error Code: 0 "
                                 "(EditorDoc::812)\n\nSystem Error Message: Invalid pointer in module."
        + kClosing;
    ASSERT_EQ(boxes.Count(), 1u);
    const MessageBoxRequest box = boxes.Boxes()[0];
    EXPECT_EQ(box.text, expected);
    EXPECT_EQ(box.style, unsigned(BoxOkCancel | BoxInformation));
    EXPECT_TRUE(box.owned);
    EXPECT_EQ(clipboard.Copies(), std::vector<std::string>{expected});
}

TEST_F(ReportErrorTest, EmptyMessageAndSystemErrorGiveTheGeneralTextAndTheSystemsOwn)
{
    // ENOENT is 2 on Linux, and the message is the system's own text for it. A unit name without
    // folder or extension is reported unchanged.
    SetLastSystemError(ENOENT);
    ReportError("Generic", 7, "");
    EXPECT_EQ(boxes.Last(), "v1.5.2: An error has occurred.  Please send us this information.\nWe will resolve the "
                            "issue as soon as possible.\n\nSystem Error Code: 2 (Generic::7)\n\nSystem Error "
                            "Message: No such file or directory"
                                + kClosing);
}

TEST_F(ReportErrorTest, CancelCopiesNothingAndReturnsTheAnswer)
{
    boxes.Answer(AnswerCancel);
    EXPECT_EQ(ReportError("Generic", 1, "x"), AnswerCancel);
    EXPECT_EQ(clipboard.Attempts(), 0);
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(ReportErrorTest, LongReportIsCopiedWhole)
{
    const std::string message(12000, 'm'); // past any fixed clipboard block
    ReportError("Generic", 1, message.c_str());
    ASSERT_EQ(clipboard.Copies().size(), 1u);
    EXPECT_EQ(clipboard.Copies()[0], boxes.Boxes()[0].text);
    // Equality alone would also hold if box and clipboard were cut short alike; finding all 12000
    // characters rules that out.
    EXPECT_NE(clipboard.Copies()[0].find(message), std::string::npos);
}

TEST_F(ReportErrorTest, EachFailingClipboardStepHasItsOwnBox)
{
    const struct {
        int step;
        const char* text;
    } cases[] = {
        {ClipboardAlloc, "Clipboard copy failed on GlobalAlloc."},
        {ClipboardLock, "Clipboard copy failed on GlobalLock."},
        {ClipboardUnlock, "Clipboard copy failed on GlobalUnlock."},
        {ClipboardOpen, "Clipboard copy failed on OpenClipboard."},
        {ClipboardSet, "Clipboard copy failedon SetClipboard."},
        {ClipboardClose, "Clipboard copy failed on CloseClipboard."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each case, so the count of two means the report and its failure box only.
        boxes.Clear();
        clipboard.FailAt(c.step);
        // Answers are used in order: OK on the report is what starts the copy.
        boxes.Answer(AnswerOk);
        boxes.Answer(AnswerCancel); // the failure box's answer is what returns
        EXPECT_EQ(ReportError("Generic", 1, "x"), AnswerCancel);
        ASSERT_EQ(boxes.Count(), 2u);
        EXPECT_EQ(boxes.Last(), c.text);
        EXPECT_EQ(boxes.Boxes()[1].style, unsigned(BoxInformation));
    }
    // Holds for the close step too: a text whose clipboard fails to close is not counted as
    // copied.
    EXPECT_TRUE(clipboard.Copies().empty());
}

TEST_F(ReportErrorTest, CopyNeedsTheApplicationAndItsMainWindow)
{
    // Takes the pieces away from the inside out: system window, main window, application. Each
    // call names the outermost piece missing, so the application is checked before the window and
    // the window before its handle.
    mainWindow.DestroyWindow();
    ReportError("Generic", 1, "x");
    EXPECT_EQ(boxes.Last(), "Clipboard copy failed on m_hWnd.");

    SetMainWindow(nullptr);
    ReportError("Generic", 1, "x");
    EXPECT_EQ(boxes.Last(), "Clipboard copy failed on GetMainWnd.");

    app.reset();
    ReportError("Generic", 1, "x");
    EXPECT_EQ(boxes.Last(), "Clipboard copy failed on AfxGetApp.");
    EXPECT_EQ(clipboard.Attempts(), 0);
}
