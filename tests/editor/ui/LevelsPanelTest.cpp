/*
 * Checks the table that turns input levels into bar lengths, then the Audio Levels panel that
 * shows them. The panel tests install a fake wave backend, switch monitoring on through the
 * panel's box, feed samples to the opened input and pump messages until the panel's timer has
 * moved the bars. Recorder, player and backend outlive the panel, so the fixture undoes them in a
 * set order. The last fixture starts with a hidden frame and checks where the panels land once it
 * is shown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "AudioPlayerNonThreaded.h"
#include "LevelBarTable.h"
#include "LevelsDlg2.h"
#include "QualityDlg.h"
#include "Resource.h"
#include "tests/editor/ui/DocumentWindowFixture.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "platform/Menu.h"
#include "platform/MessagePump.h"
#include "platform/WaveDevices.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/FakeWaveIn.h"
#include "platform/testing/MenuDriver.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/UserInput.h"

using namespace platform;
using platform::testing::ChooseMenuCommand;
using platform::testing::DialogDriver;
using platform::testing::FakeWaveBackend;
using platform::testing::UserInput;

TEST(LevelBarTable, SpreadsTheLoudLevels)
{
    // Levels run from 0 to 99 and bars from 0 to 100; levels outside are clamped, so -4 gives 0
    // and 140 gives 100.
    const struct {
        int level, bar;
    } cases[] = {{0, 0}, {1, 3}, {50, 74}, {98, 99}, {99, 100}, {-4, 0}, {140, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelToBar(c.level), c.bar) << c.level;
}

// The whole table, level by level: a slip in any one value shows as a bar
// that jumps back or stalls.
TEST(LevelBarTable, EveryLevelHasItsBar)
{
    // Each row holds 25 levels, so the third row starts at level 50 with bar 74. Equal neighbours
    // are intended, as at levels 44 to 46, which all give 70.
    const int bars[100] = {
        0,  3,  6,  9,  12, 16, 18, 20, 22, 25, 28, 30, 31, 33, 35, 37, 38, 41, 43, 44, 45, 46, 47, 48, 49,
        51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 62, 63, 64, 65, 65, 66, 67, 68, 69, 70, 70, 70, 71, 72, 73,
        74, 75, 76, 77, 77, 77, 78, 78, 79, 80, 81, 81, 82, 83, 83, 84, 84, 85, 85, 86, 86, 86, 87, 87, 88,
        89, 89, 90, 90, 91, 91, 92, 92, 93, 93, 94, 94, 95, 95, 96, 96, 96, 97, 97, 98, 98, 98, 98, 99, 100,
    };
    for (int level = 0; level < 100; ++level)
        EXPECT_EQ(LevelToBar(level), bars[level]) << level;
}

namespace {

// Stands in for a player that is playing.
class PlayingPlayer : public AudioPlayerNonThreaded {
public:
    // Only the reported state differs from the real player, so the application sees playback
    // without an output device being opened.
    int GetState() const override { return PLAYER_PLAYING; }
};

class LevelsPanel : public DocumentWindowFixture {
public:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // Input 0 is made to take 44100 Hz, 16-bit stereo, the format these tests feed it samples
        // in.
        backend->Accept(WaveDirection::Input, 0, 44100, 16, 2);
        platform::SetWaveBackend(backend);
    }
    void TearDown() override
    {
        // The player is let go first, because a test's player is a local that no longer exists
        // here. Monitoring stops while the fake backend is still installed, and only then is the
        // backend removed.
        app->UsePlayer(nullptr);
        app->recorder.StopMonitoring();
        platform::SetWaveBackend(nullptr);
        DocumentWindowFixture::TearDown();
    }

    // Asked of the frame at each use, since the pointer turns null when the panel closes; a kept
    // copy would dangle.
    CLevelsDlg2* Panel() const { return frame->GetLevelsDlg(); }
    bool Checked() const
    {
        CMenu* menu = frame->GetMenu();
        // CheckMenuItem returns the former state, so the check is read by setting it and then
        // putting the former state back.
        const unsigned former = menu->CheckMenuItem(ID_VIEW_AUDIO_LEVELS, MF_CHECKED);
        menu->CheckMenuItem(ID_VIEW_AUDIO_LEVELS, former);
        return former == MF_CHECKED;
    }
    void ClickMonitorInput()
    {
        // The panel must be open: it is dereferenced here without a test.
        DialogDriver user(*Panel());
        ASSERT_TRUE(user.Press(IDC_MONITOR_INPUT));
    }
    bool MonitorChecked() const { return Panel()->IsDlgButtonChecked(IDC_MONITOR_INPUT) != 0; }
    // Lets the panel's timer run until the bars read `left`, `right`, for a while at most.
    void WaitForBars(int left, int right)
    {
        // Gives up without a failure after 300 rounds of 5 ms, at least 1.5 seconds; the caller's
        // own expectations report bars that did not arrive.
        for (int i = 0; i < 300 && (Panel()->LeftBar() != left || Panel()->RightBar() != right); ++i) {
            PumpWaitingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::shared_ptr<FakeWaveBackend> backend = std::make_shared<FakeWaveBackend>(1, 1);
};

TEST_F(LevelsPanel, ViewMenuOpensItWithItsCheckAndClosesIt)
{
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_LEVELS));
    PumpWaitingMessages();
    ASSERT_NE(Panel(), nullptr);
    ASSERT_TRUE(Panel()->IsWindowVisible());
    EXPECT_EQ(Panel()->GetWindowText(), "Audio Levels");
    EXPECT_TRUE(Checked());
    const Rect at = Panel()->GetWindowRect();
    EXPECT_EQ(at.right, frame->GetWindowRect().right - 5);
    EXPECT_EQ(at.top, frame->UpperToolBar().GetWindowRect().bottom + 3);
    EXPECT_EQ(Panel()->LeftBar(), 0);

    // The same command toggles the panel, so this second choice closes it.
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_LEVELS));
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(Checked());

    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_LEVELS));
    ASSERT_NE(Panel(), nullptr);
    // The window's own close box must clear the menu check as well, not just the menu command.
    UserInput::CloseBox(*Panel());
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(Checked());
}

TEST_F(LevelsPanel, OpenedUnderTheQualityPanelItTakesItsPlaceBelow)
{
    // The order matters: the panel opened second goes below the first. The start-up test further
    // down opens them the other way round.
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_QUALITY));
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_LEVELS));
    PumpWaitingMessages();
    const Rect quality = frame->GetQualityDlg()->GetWindowRect();
    const Rect levels = Panel()->GetWindowRect();
    EXPECT_EQ(levels.left, quality.left);
    EXPECT_EQ(levels.top, quality.bottom);
    EXPECT_EQ(levels.Width(), quality.Width());
}

TEST_F(LevelsPanel, MonitorInputShowsTheInputAndStopsAgain)
{
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_LEVELS));
    ClickMonitorInput();
    EXPECT_TRUE(MonitorChecked());
    ASSERT_EQ(app->recorder.GetState(), RECORDER_MONITORING);
    EXPECT_TRUE(Panel()->HasTimer(2));
    // Left at full scale, right at half: levels 99 and 49.
    backend->OpenInputDevice()->SetSamples({0x00, 0x80, 0x00, 0x40});
    // The samples are little-endian 16-bit pairs: 0x8000 is -32768 on the left and 0x4000 is 16384
    // on the right. Level 99 gives bar 100 and level 49 gives bar 73.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(backend->OpenInputDevice()->CompleteNext(1024));
    WaitForBars(100, LevelToBar(49));
    EXPECT_EQ(Panel()->LeftBar(), 100);
    EXPECT_EQ(Panel()->RightBar(), LevelToBar(49));
    // A quieter signal follows.
    backend->OpenInputDevice()->SetSamples({0x00, 0x08, 0x00, 0x01});
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(backend->OpenInputDevice()->CompleteNext(1024));
    // 0x0800 is 2048, a sixteenth of full scale or 6.25 percent, so level 6 and bar 18. 0x0100 is
    // 256, under one percent, so level 0 and bar 0.
    WaitForBars(LevelToBar(6), LevelToBar(0));
    EXPECT_EQ(Panel()->LeftBar(), LevelToBar(6));
    EXPECT_EQ(Panel()->RightBar(), LevelToBar(0));

    ClickMonitorInput();
    EXPECT_FALSE(MonitorChecked());
    EXPECT_EQ(app->recorder.GetState(), RECORDER_IDLE);
    EXPECT_EQ(backend->OpenInputDevice(), nullptr);
    WaitForBars(0, 0);
    EXPECT_EQ(Panel()->LeftBar(), 0);
    EXPECT_FALSE(Panel()->HasTimer(2));
}

TEST_F(LevelsPanel, ClosingThePanelStopsMonitoring)
{
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_LEVELS));
    ClickMonitorInput();
    ASSERT_EQ(app->recorder.GetState(), RECORDER_MONITORING);
    UserInput::CloseBox(*Panel());
    EXPECT_EQ(app->recorder.GetState(), RECORDER_IDLE);
    // Equal counts show that the input opened for monitoring was closed along with the panel.
    EXPECT_EQ(backend->InputsClosed(), backend->InputsOpened());
}

// Refusals leave the box unchecked, no timer and no device.
TEST_F(LevelsPanel, MonitorInputIsRefusedWhenTheDeviceIsBusyOrMissing)
{
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_LEVELS));
    PlayingPlayer playing;
    app->UsePlayer(&playing);
    ClickMonitorInput();
    EXPECT_FALSE(MonitorChecked());
    // Playback refuses the request before any input is opened.
    EXPECT_EQ(backend->InputsOpened(), 0);
    // With the player gone, the next refusal can come only from the device.
    app->UsePlayer(nullptr);

    backend->FailOpen(WaveDirection::Input, 0, WaveAllocated);
    ClickMonitorInput();
    EXPECT_FALSE(MonitorChecked());
    EXPECT_FALSE(Panel()->IsMonitoring());
    EXPECT_FALSE(Panel()->HasTimer(2));
    EXPECT_EQ(app->recorder.GetState(), RECORDER_IDLE);
    // One box for both refusals together: the one during playback showed none.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().find("(waveInOpen)"), std::string::npos);
}

} // namespace

namespace {

// The main frame as start-up makes it: its panels are opened from the
// settings before the frame has been shown, so before its real geometry is
// known.
class PanelsBeforeTheFrameShows : public MainFrameFixture {
public:
    // Set in the constructor because the base SetUp reads it when deciding whether to show the
    // frame.
    PanelsBeforeTheFrameShows() { showFrame = false; }
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        frame->MoveWindow({100, 100, 1000, 656});
        app->SetMainFrame(frame.get());
    }
    void TearDown() override
    {
        // The application's pointer is cleared before the base destroys the frame it names.
        app->SetMainFrame(nullptr);
        MainFrameFixture::TearDown();
    }
};

TEST_F(PanelsBeforeTheFrameShows, TakeTheirPlaceOnceTheFrameIsPlaced)
{
    frame->OnViewAudioLevels();
    frame->OnViewAudioQuality();
    // The window manager places the main window elsewhere and frames it.
    frame->MoveWindow({160, 130, 1060, 686});
    PumpWaitingMessages();
    frame->ShowWindow(true);
    // The panels settle once the window system has handled what it queued.
    for (int i = 0; i < 100 && frame->GetLevelsDlg()->GetWindowRect().right != frame->GetWindowRect().right - 5; ++i) {
        // Waits up to 100 rounds of 10 ms, about a second, for the levels panel to reach its place
        // 5 pixels inside the frame's right edge.
        PumpWaitingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const Rect main = frame->GetWindowRect();
    const Rect levels = frame->GetLevelsDlg()->GetWindowRect();
    const Rect quality = frame->GetQualityDlg()->GetWindowRect();
    EXPECT_EQ(levels.right, main.right - 5);
    EXPECT_EQ(levels.top, frame->UpperToolBar().GetWindowRect().bottom + 3);
    EXPECT_EQ(quality.left, levels.left);
    EXPECT_EQ(quality.top, levels.bottom);

    // Settled: moving the main window later leaves them where they are.
    frame->MoveWindow({60, 40, 960, 596});
    PumpWaitingMessages();
    // The move shifts the frame 100 left and 90 up at the same size, so a panel still following it
    // would show a different rectangle.
    EXPECT_EQ(frame->GetLevelsDlg()->GetWindowRect(), levels);
}

} // namespace
