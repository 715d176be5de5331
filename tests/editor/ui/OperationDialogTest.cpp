/*
 * Exercises COperationDialog, the progress window a long operation drives through Begin, SetRange,
 * SetPos, SetMessage and End, with a real main window but a clock the test moves by hand. SetPos
 * stores the position, works out the whole percentage, rewrites the texts if that changed, and may
 * turn the message pump. A Cancel click that arrives during such a turn is acted on by the next
 * report. PumpRecorder counts the turns and can act inside one, while DialogDriver plays the user.
 * Estimates, turns and repaints depend on the fixture's `now`, so tests step it between reports to
 * land exactly on a limit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "EditorApp.h"
#include "OperationDialog.h"
#include "Resource.h"
#include "SkinProgress.h"
#include "platform/Clock.h"
#include "platform/HookSlot.h"
#include "platform/MainWindow.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/PumpRecorder.h"
#include "platform/testing/WindowSystem.h"

using platform::testing::DialogDriver;
using platform::testing::PumpRecorder;

namespace {

// Begin relies on the application object and centres on the main window, so SetUp provides both
// before a test body runs.
class ProgressWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::testing::EnsureWindowSystem();
        app = std::make_unique<CEditorApp>();
        ASSERT_TRUE(mainWindow.CreateTopLevel("Editor", {100, 100, 900, 700}, platform::WsVisible));
        platform::SetMainWindow(&mainWindow);
    }
    void TearDown() override
    {
        // A test may leave the window open or have had it closed by a cancel; End copes with both.
        // It goes first because it enables the main window, which must still exist then.
        progress.End();
        app.reset();
        // Cleared before the window is destroyed, so the global pointer does not outlive what it
        // points to.
        platform::SetMainWindow(nullptr);
        mainWindow.DestroyWindow();
        platform::testing::FlushDestroyedWindows();
    }

    std::string Text(int id) const { return progress.GetDlgItemText(id); }
    void Start(uint32_t range)
    {
        progress.Begin();
        progress.SetRange(range);
    }

    // Declared ahead of `clock`: members are destroyed in reverse order, so the hook is gone
    // before the value it reads.
    uint32_t now = 50000;
    platform::ScopedHook<platform::TickCountSource> clock{platform::SetTickCountSource, [this] { return now; }};
    std::unique_ptr<CEditorApp> app;
    platform::CWnd mainWindow;
    COperationDialog progress;
};

} // namespace

TEST_F(ProgressWindow, BeginDisablesTheMainWindowAndCentresOnItEndUndoesBoth)
{
    progress.Begin();
    ASSERT_TRUE(progress.HasWindow());
    EXPECT_TRUE(progress.IsWindowVisible());
    EXPECT_FALSE(mainWindow.IsWindowEnabled());
    const platform::Rect over = mainWindow.GetWindowRect();
    const platform::Rect own = progress.GetWindowRect();
    // The two halves are cut to whole pixels separately. With the main window at 100 and 800 wide,
    // a dialog 301 wide starts at 100 + 400 - 150 = 350; halving the difference instead could be a
    // pixel off.
    EXPECT_EQ(own.left, over.left + over.Width() / 2 - own.Width() / 2);
    EXPECT_EQ(own.top, over.top + over.Height() / 2 - own.Height() / 2);
    ASSERT_NE(progress.m_pProgressBar, nullptr);
    // The bar is created at run time and takes its place from a placeholder control in the dialog.
    EXPECT_EQ(progress.m_pProgressBar->GetWindowRectInParent(), progress.m_progressPlaceholder.GetWindowRectInParent());

    progress.End();
    EXPECT_TRUE(mainWindow.IsWindowEnabled());
    EXPECT_FALSE(progress.HasWindow());
    EXPECT_EQ(progress.m_pProgressBar, nullptr);
    // Disabled by hand, with no progress window left, to show that End enables the main window
    // even when it has nothing to close.
    mainWindow.EnableWindow(false);
    progress.End();
    EXPECT_TRUE(mainWindow.IsWindowEnabled()) << "a second End only enables the main window";
}

TEST_F(ProgressWindow, ThePumpTurnsOnTheFirstReportAChangeOfPercentOrAfter50ms)
{
    PumpRecorder pump;
    Start(1000);
    // The first report turns the pump even at 0 %, so the window appears filled in. No time has
    // passed, hence the empty estimate.
    progress.SetPos(0);
    EXPECT_EQ(pump.Calls(), 1);
    EXPECT_EQ(Text(IDC_OP_PERCENT), "0");
    EXPECT_EQ(Text(IDC_OP_TIME_LEFT), "");
    EXPECT_EQ(progress.m_pProgressBar->GetPos(), 0);
    // 5 and 9 of 1000 are both 0 % in whole numbers, and the clock has not moved, so neither
    // reason for a turn applies. The position is stored all the same.
    progress.SetPos(5);
    progress.SetPos(9);
    EXPECT_EQ(pump.Calls(), 1) << "a report that shows nothing new costs no turn";
    EXPECT_EQ(Text(IDC_OP_PERCENT), "0");
    EXPECT_EQ(progress.GetPos(), 9u);
    // 49 ms after the last turn is still too early; the next step makes it exactly 50, which is
    // enough.
    now += 49;
    progress.SetPos(9);
    EXPECT_EQ(pump.Calls(), 1);
    now += 1;
    progress.SetPos(9);
    EXPECT_EQ(pump.Calls(), 2) << "but the Cancel button is read every 50 ms";
    // 10 x 100 / 1000 = 1, a new percentage, so this report turns the pump although no time has
    // passed since the last turn.
    progress.SetPos(10);
    EXPECT_EQ(pump.Calls(), 3) << "and whenever the percent shown changes";
    EXPECT_EQ(Text(IDC_OP_PERCENT), "1");
}

// A turn paints the window only a frame or more after the last turn that
// could; the paint then shows the latest percent. The bar's drawn end tells
// which percent was drawn last.
TEST_F(ProgressWindow, TheWindowRepaintsAtMostOnceAFrameAndThenShowsTheLatestPercent)
{
    PumpRecorder pump;
    Start(100);
    CSkinProgress& bar = *progress.m_pProgressBar;
    progress.SetPos(0);
    // The first paint comes when the window system gets round to it, so the pump is turned up to
    // 200 times until the drawn end is no longer negative.
    for (int turn = 0; turn < 200 && bar.m_nDrawnEnd < 0; ++turn)
        platform::PumpWaitingMessages();
    ASSERT_EQ(bar.m_nDrawnEnd, bar.m_nBarEnd);
    const int drawnAtZero = bar.m_nDrawnEnd;
    // Counted after the loop above, so that its turns do not matter to the comparison below.
    const int turns = pump.Calls();

    // 1 + 14 leaves the clock 15 ms past the first paint, one short of the 16 ms at which the next
    // one is let through.
    now += 1;
    progress.SetPos(1);
    now += 14;
    progress.SetPos(2);
    EXPECT_EQ(pump.Calls(), turns + 2) << "every change of percent still turns the pump";
    EXPECT_EQ(Text(IDC_OP_PERCENT), "2");
    EXPECT_EQ(bar.GetPos(), 2);
    EXPECT_EQ(bar.m_nDrawnEnd, drawnAtZero) << "15 ms after the last paint";

    now += 1;
    progress.SetPos(3);
    EXPECT_EQ(Text(IDC_OP_PERCENT), "3");
    EXPECT_NE(bar.m_nDrawnEnd, drawnAtZero) << "a frame on";
    EXPECT_EQ(bar.m_nDrawnEnd, bar.m_nBarEnd) << "drawn at 3 %, not at an older percent";

    const int drawnAtThree = bar.m_nDrawnEnd;
    now += 1;
    progress.SetPos(4);
    EXPECT_EQ(bar.m_nDrawnEnd, drawnAtThree) << "held again";
    now += 100;
    progress.SetPos(5);
    EXPECT_EQ(bar.m_nDrawnEnd, bar.m_nBarEnd) << "what was held is drawn by the next turn that is due";
    EXPECT_NE(bar.m_nDrawnEnd, drawnAtThree);
}

// The estimate is elapsed seconds / percent x (100 - percent) + 1. After 6 s at 6 % that is 6 / 6
// x 94 + 1 = 95, or 1 minute 35 seconds. At 5 % no estimate is given yet; the added 1 is why 99 %
// after no time at all still says 1 second.
TEST_F(ProgressWindow, PercentAndTimeLeftFollowTheClock)
{
    struct Case {
        uint32_t pos; // of 100
        uint32_t elapsedMs;
        const char* percent;
        const char* timeLeft;
    };
    const Case cases[] = {
        {5, 1000, "5", "N/A"},
        {6, 6000, "6", "1 minute 35 seconds"},
        {50, 30000, "50", "31 seconds"},
        {50, 90000, "50", "1 minute 31 seconds"},
        {50, 150000, "50", "2 minutes 31 seconds"},
        {99, 0, "99", "1 seconds"},
        // Over 27 hours: 100001 seconds, far past what 16 bits hold.
        {50, 100000000, "50", "1666 minutes 41 seconds"},
    };
    for (const Case& c : cases) {
        // `now` runs on from case to case, so a case's elapsed time is right only because Begin
        // and the first report start the count afresh.
        Start(100);
        progress.SetPos(0);
        now += c.elapsedMs;
        progress.SetPos(c.pos);
        EXPECT_EQ(Text(IDC_OP_PERCENT), c.percent) << c.pos << " after " << c.elapsedMs;
        EXPECT_EQ(Text(IDC_OP_TIME_LEFT), c.timeLeft) << c.pos << " after " << c.elapsedMs;
        EXPECT_EQ(progress.m_pProgressBar->GetPos(), int(c.pos));
        progress.End();
    }
}

TEST_F(ProgressWindow, TheTickCountMayWrapDuringAPhase)
{
    // Starts 10000 ticks below the top of 32 bits; adding 30000 leaves 19999. Unsigned subtraction
    // still yields 30000 ms, so 50 % gives 30 + 1 seconds as in the table above.
    now = 0xFFFFFFFFu - 10000;
    Start(100);
    progress.SetPos(0);
    now += 30000; // wraps past zero
    progress.SetPos(50);
    EXPECT_EQ(Text(IDC_OP_TIME_LEFT), "31 seconds");
}

TEST_F(ProgressWindow, OnlyAChangedWholePercentageIsShown)
{
    Start(1000);
    progress.SetPos(0);
    // 60 s / 10 x 90 + 1 = 541 seconds. The next report, 109 of 1000, is still 10 % after cutting,
    // so neither text is touched though another minute has gone.
    now += 60000;
    progress.SetPos(100);
    EXPECT_EQ(Text(IDC_OP_TIME_LEFT), "9 minutes 1 seconds");
    now += 60000;
    progress.SetPos(109);
    EXPECT_EQ(Text(IDC_OP_PERCENT), "10");
    EXPECT_EQ(Text(IDC_OP_TIME_LEFT), "9 minutes 1 seconds") << "still 10 %: the estimate waits";
    // The division keeps its fraction: 120 / 11 x 89 + 1 is 971.9, cut to 971. Dividing in whole
    // numbers would give 10 x 89 + 1 = 891.
    progress.SetPos(110);
    EXPECT_EQ(Text(IDC_OP_PERCENT), "11");
    EXPECT_EQ(Text(IDC_OP_TIME_LEFT), "16 minutes 11 seconds") << "120 s / 11 x 89 + 1 = 971";
}

TEST_F(ProgressWindow, ZeroRangeCountsAsOneAndPositionsPastTheRangeAreNotShown)
{
    // A range of 0 would make the percentage a division by zero, so 1 is stored in its place and
    // position 1 is already 100 %.
    Start(0);
    progress.SetPos(1);
    EXPECT_EQ(Text(IDC_OP_PERCENT), "100");
    EXPECT_EQ(progress.m_nRange, 1u);
    // 2 of 1 would be 200 %. The position is kept, but the text and m_nLastPercent stay at the
    // last value within range.
    progress.SetPos(2);
    EXPECT_EQ(Text(IDC_OP_PERCENT), "100");
    EXPECT_EQ(progress.GetPos(), 2u);
    progress.SetPos(0xFFFFFFFFu);
    EXPECT_EQ(Text(IDC_OP_PERCENT), "100");
    EXPECT_EQ(progress.m_nLastPercent, 100);
}

TEST_F(ProgressWindow, CancelIsSeenAtTheNextReportWhichClosesTheWindow)
{
    PumpRecorder pump;
    Start(100);
    DialogDriver user(progress);
    // The press falls inside the second report's own turn, after that report checked for a cancel.
    // It can therefore only set the flag.
    pump.AtTurn(2, [&] { EXPECT_TRUE(user.Press(IDC_OP_CANCEL)); });
    progress.SetPos(10);
    progress.SetPos(20);
    EXPECT_EQ(progress.m_bCancel, 1);
    EXPECT_TRUE(progress.HasWindow()) << "the flag alone closes nothing";
    EXPECT_EQ(Text(IDC_OP_PERCENT), "20");

    // The flag is read before anything else: the window closes without a pump turn, and 30 is
    // never stored, as the position of 20 further down shows.
    progress.SetPos(30);
    EXPECT_FALSE(progress.HasWindow());
    EXPECT_TRUE(mainWindow.IsWindowEnabled());
    EXPECT_EQ(progress.m_bFinished, 1);
    EXPECT_EQ(progress.m_pProgressBar, nullptr);
    EXPECT_EQ(pump.Calls(), 2);

    // Once m_bFinished is set, a caller still working through its loop may go on reporting; the
    // calls change nothing until Begin clears both flags.
    progress.SetPos(40);
    progress.SetMessage("Later", 1);
    progress.DisableCancel();
    EXPECT_EQ(pump.Calls(), 2);
    EXPECT_EQ(progress.GetPos(), 20u);
    EXPECT_STRNE(progress.m_szMessage, "Later");
    progress.End();
    EXPECT_TRUE(mainWindow.IsWindowEnabled());

    progress.Begin();
    EXPECT_EQ(progress.m_bCancel, 0);
    EXPECT_EQ(progress.m_bFinished, 0);
    EXPECT_TRUE(progress.HasWindow());
}

TEST_F(ProgressWindow, ACancelledCallerStopsAtItsNextMessage)
{
    Start(100);
    DialogDriver(progress).Press(IDC_OP_CANCEL);
    // Unlike SetPos, SetMessage marks the operation finished and drops the text but leaves the
    // window standing.
    progress.SetMessage("Next phase", 0);
    EXPECT_EQ(progress.m_bFinished, 1);
    EXPECT_STRNE(progress.m_szMessage, "Next phase");
    EXPECT_TRUE(progress.HasWindow()) << "the owner's End closes it";
}

TEST_F(ProgressWindow, MessagesAreCutAt255AndAStoredOneShowsAtCreation)
{
    // With no window yet the text is only stored; Begin then puts it into the new control.
    progress.SetMessage("Waiting for the window...", 0);
    EXPECT_FALSE(progress.HasWindow());
    progress.Begin();
    EXPECT_EQ(Text(IDC_OP_MESSAGE), "Waiting for the window...");

    // 300 characters are cut to 255, and the control shows the same cut text as the stored one.
    const std::string longText(300, 'x');
    progress.SetMessage(longText.c_str(), 0);
    EXPECT_EQ(std::string(progress.m_szMessage), longText.substr(0, 255));
    EXPECT_EQ(Text(IDC_OP_MESSAGE), longText.substr(0, 255));
}

TEST_F(ProgressWindow, ResetPercentRewritesTheTextButKeepsTheLastPercent)
{
    Start(100);
    progress.SetPos(40);
    // A second argument of 1 writes "0" into the percent text. m_nLastPercent is separate and
    // stays 40 through SetRange too, so position 40 counts as no change.
    progress.SetMessage("Rebuilding peaks...", 1);
    EXPECT_EQ(Text(IDC_OP_PERCENT), "0");
    EXPECT_EQ(progress.m_nLastPercent, 40);
    progress.SetRange(100);
    progress.SetPos(40);
    EXPECT_EQ(Text(IDC_OP_PERCENT), "0") << "the same whole percentage is not shown again";
}

TEST_F(ProgressWindow, DisableCancelLocksTheButton)
{
    Start(100);
    progress.DisableCancel();
    DialogDriver user(progress);
    EXPECT_FALSE(user.IsEnabled(IDC_OP_CANCEL));
    EXPECT_FALSE(user.Press(IDC_OP_CANCEL));
    // Escape and Return are tried because a dialog normally turns them into a button press; here
    // neither may set the flag or close the window.
    user.PressEscape();
    user.PressReturn();
    EXPECT_EQ(progress.m_bCancel, 0);
    EXPECT_TRUE(progress.IsWindowVisible()) << "keys do not close the progress window";
}

TEST_F(ProgressWindow, WithoutTheApplicationObjectThereIsAReportAndNoWindow)
{
    app.reset();
    platform::testing::MessageBoxRecorder boxes;
    progress.Begin();
    EXPECT_FALSE(progress.HasWindow());
    ASSERT_EQ(boxes.Count(), 1u);
    // rfind with position 0 finds a match only at the very start, so this tests the beginning of
    // the text and leaves the rest free.
    EXPECT_EQ(boxes.Last().rfind("Pointer to app is NULL in COperationDialog::OnCreate", 0), 0u);
    // The mask picks the icon out of the message box style, leaving the choice of buttons aside.
    EXPECT_EQ(boxes.Boxes()[0].style & 0xF0, unsigned(platform::BoxStop));
    // The reporting calls must bear having no window: the position is still stored, and nothing
    // touches a control.
    progress.SetRange(10);
    progress.SetMessage("Working", 1);
    progress.SetPos(5);
    progress.DisableCancel();
    EXPECT_EQ(progress.GetPos(), 5u);
    progress.End();
}
