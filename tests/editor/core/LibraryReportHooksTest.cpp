/*
 * Checks how error reports raised inside the Quenlit library reach the user while the hooks are
 * installed. A report raised on the test's own thread, which plays the GUI thread, shows its box
 * and copies the text before the call returns. One raised on a worker is queued, and both box and
 * copy wait until the loop runs.
 */
#include <gtest/gtest.h>

#include <thread>

#include "LibraryReportHooks.h"
#include "platform/testing/ClipboardRecorder.h"
#include "platform/testing/GuiTaskQueue.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "quenlit.h"

using namespace platform;
using platform::testing::ClipboardRecorder;
using platform::testing::GuiTaskQueue;
using platform::testing::MessageBoxRecorder;

namespace {

// A library call that reports: Quenlit refuses to run before Init.
void CallLibraryThatReports()
{
    CQuenlit quenlit;
    uint32_t frames = 0;
    quenlit.ProcessAudio(nullptr, 0, nullptr, &frames);
}

// The recorders are members, so they exist before SetUp installs the hooks and outlast their
// removal in TearDown.
class LibraryReportHooksTest : public ::testing::Test {
protected:
    void SetUp() override { InstallLibraryReportHooks(); }
    void TearDown() override { RemoveLibraryReportHooks(); }

    GuiTaskQueue loop;
    MessageBoxRecorder boxes;
    ClipboardRecorder clipboard;
};

} // namespace

TEST_F(LibraryReportHooksTest, ReportOnTheGuiThreadIsShownAndCopiedAtOnce)
{
    CallLibraryThatReports();
    ASSERT_EQ(boxes.Count(), 1u);
    const MessageBoxRequest box = boxes.Boxes()[0];
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.style, unsigned(BoxStop | BoxOkCancel));
    EXPECT_FALSE(box.owned);
    EXPECT_EQ(box.text.rfind("An error has occurred.", 0), 0u);
    EXPECT_EQ(clipboard.Copies(), std::vector<std::string>{box.text});
    EXPECT_EQ(loop.Pending(), 0u);
}

TEST_F(LibraryReportHooksTest, ReportOnAWorkerWaitsForTheLoopAndNeverBlocksTheWorker)
{
    std::thread worker(CallLibraryThatReports);
    worker.join(); // returns without any box answered
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(clipboard.Attempts(), 0);
    ASSERT_EQ(loop.Pending(), 1u);

    loop.RunPending();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
    EXPECT_EQ(boxes.Boxes()[0].style, unsigned(BoxStop | BoxOkCancel));
    EXPECT_EQ(clipboard.Copies(), std::vector<std::string>{boxes.Boxes()[0].text});
}

TEST_F(LibraryReportHooksTest, QueuedReportShowsTheLibrarysCopyFailureOrNothingOnCancel)
{
    // The copy follows the answer to the first box, so its failure comes as a second box that
    // names the step.
    clipboard.FailAt(ClipboardSet);
    std::thread(CallLibraryThatReports).join();
    loop.RunPending();
    ASSERT_EQ(boxes.Count(), 2u);
    const MessageBoxRequest failure = boxes.Boxes()[1];
    EXPECT_EQ(failure.text, "Clipboard copy failed on Set Clipboard.");
    EXPECT_EQ(failure.caption, "Error");
    EXPECT_EQ(failure.style, unsigned(BoxInformation));
    EXPECT_FALSE(failure.owned);

    boxes.Clear();
    boxes.Answer(AnswerCancel);
    std::thread(CallLibraryThatReports).join();
    loop.RunPending();
    EXPECT_EQ(boxes.Count(), 1u);
    // This one attempt belongs to the first report, as the clipboard recorder is not cleared in
    // between; the cancelled report made none.
    EXPECT_EQ(clipboard.Attempts(), 1);
}
