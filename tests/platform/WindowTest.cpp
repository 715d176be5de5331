/*
 * Checks windows on a running window system: edges and client area, timers, held-back redraws, and
 * the answers of an object that has no window. The fixture gives every test a visible top-level
 * frame, and most tests put a Swatch in it. Paints and ticks arrive while messages are pumped, so
 * the tests pump by hand and then compare the Swatch's counters or a captured picture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Bitmap.h"
#include "platform/MessagePump.h"
#include "platform/PaintDC.h"
#include "platform/Wnd.h"
#include "platform/testing/PumpRecorder.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;

namespace {

// Paints its client area one colour and counts its paints and timer ticks.
class Swatch : public CWnd {
public:
    ColorRef color = RGB(10, 200, 30);
    int paints = 0;
    int ticks = 0;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        dc.FillSolidRect(GetClientRect(), color);
        ++paints;
    }
    void OnTimer(uintptr_t id) override
    {
        // Counts timer 7 alone, the one the timer test sets.
        if (id == 7)
            ++ticks;
    }
};

class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::testing::EnsureWindowSystem();
        ASSERT_TRUE(frame.CreateTopLevel("Frame", {50, 50, 350, 250}, WsVisible));
    }
    void TearDown() override
    {
        // A Swatch local to a test is already gone here, since the test body ends before TearDown.
        frame.DestroyWindow();
        platform::testing::FlushDestroyedWindows();
    }

    CWnd frame;
};

} // namespace

TEST_F(Windows, AChildWithAnEdgePaintsItsClientInsideIt)
{
    Swatch swatch;
    ASSERT_TRUE(swatch.CreateChild(&frame, {10, 20, 60, 40}, 5, WsVisible | WsStaticEdge));
    EXPECT_EQ(swatch.GetWindowRectInParent(), (Rect{10, 20, 60, 40}));
    // The window is 50 by 20, and the edge takes one pixel on each side, which leaves 48 by 18.
    EXPECT_EQ(swatch.GetClientRect(), (Rect{0, 0, 48, 18}));
    EXPECT_EQ(swatch.GetDlgCtrlID(), 5);
    EXPECT_EQ(swatch.GetParent(), &frame);
    CBitmap shown;
    ASSERT_TRUE(platform::testing::CaptureWindow(swatch, &shown));
    // The capture includes the edge, so client pixel (0, 0) lies at (1, 1) and the last one at
    // (48, 18), just inside the highlight at (49, 19).
    EXPECT_EQ(shown.GetPixel(0, 0), RGB(160, 160, 160)) << "shadow edge";
    EXPECT_EQ(shown.GetPixel(49, 19), RGB(255, 255, 255)) << "highlight edge";
    EXPECT_EQ(shown.GetPixel(1, 1), swatch.color);
    EXPECT_EQ(shown.GetPixel(48, 18), swatch.color);
}

TEST_F(Windows, TimersTickThroughThePumpUntilKilled)
{
    Swatch swatch;
    ASSERT_TRUE(swatch.CreateChild(&frame, {0, 0, 10, 10}, 1, WsVisible));
    ASSERT_TRUE(swatch.SetTimer(7, 1));
    EXPECT_TRUE(swatch.HasTimer(7));
    // Stops at the first tick. The limit of 200 turns, at least 400 ms of sleep, keeps a dead
    // timer from hanging the test.
    for (int turn = 0; turn < 200 && swatch.ticks == 0; ++turn) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        PumpWaitingMessages();
    }
    EXPECT_GT(swatch.ticks, 0);
    EXPECT_TRUE(swatch.KillTimer(7));
    // The second kill finds no timer and says so.
    EXPECT_FALSE(swatch.KillTimer(7));
    const int ticks = swatch.ticks;
    // Five times the timer's 1 ms period, so a timer still running would have something to
    // deliver.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    PumpWaitingMessages();
    EXPECT_EQ(swatch.ticks, ticks);
}

TEST_F(Windows, WithRedrawOffAChildWaitsAndRedrawOnPaintsItOnce)
{
    Swatch swatch;
    ASSERT_TRUE(swatch.CreateChild(&frame, {0, 0, 20, 20}, 1, WsVisible));
    for (int turn = 0; turn < 200 && swatch.paints == 0; ++turn) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        PumpWaitingMessages();
    }
    // The first paint must be over before the count is taken, or it would be mistaken for one that
    // the redraw lets through.
    ASSERT_GT(swatch.paints, 0);
    const int shown = swatch.paints;
    // Redraw is turned off on the parent, not on the swatch, and must hold the child back too.
    frame.SetRedraw(false);
    swatch.Invalidate();
    swatch.Invalidate();
    PumpWaitingMessages();
    PumpWaitingMessages();
    EXPECT_EQ(swatch.paints, shown) << "its parent's redraw is off";
    frame.SetRedraw(true);
    PumpWaitingMessages();
    PumpWaitingMessages();
    // The two Invalidate calls merge into one paint. The second pump is there to catch a paint too
    // many.
    EXPECT_EQ(swatch.paints, shown + 1);
}

TEST_F(Windows, AWindowShownWithRedrawOffPaintsWhenRedrawComesBackOn)
{
    Swatch window;
    // Created hidden, so that redraw is already off when the window is first shown.
    ASSERT_TRUE(window.CreateTopLevel("Shown held", {400, 50, 500, 150}, 0));
    window.SetRedraw(false);
    window.ShowWindow(true);
    for (int turn = 0; turn < 20; ++turn) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        PumpWaitingMessages();
    }
    EXPECT_EQ(window.paints, 0);
    window.SetRedraw(true);
    PumpWaitingMessages();
    EXPECT_EQ(window.paints, 1) << "its first paint came while its redraw was off";
}

TEST_F(Windows, PumpTurnsAreCountedAndCanPlayAnEvent)
{
    platform::testing::PumpRecorder pump;
    bool clicked = false;
    // Turns are counted from 1: the first pump leaves clicked alone and the second sets it.
    pump.AtTurn(2, [&] { clicked = true; });
    PumpWaitingMessages();
    EXPECT_FALSE(clicked);
    PumpWaitingMessages();
    EXPECT_TRUE(clicked);
    EXPECT_EQ(pump.Calls(), 2);
}

TEST_F(Windows, AnObjectWithoutAWindowAnswersAsAnEmptyHiddenOne)
{
    Swatch swatch;
    EXPECT_FALSE(swatch.HasWindow());
    EXPECT_FALSE(swatch.IsWindowVisible());
    EXPECT_EQ(swatch.GetWindowText(), "");
    EXPECT_EQ(swatch.GetClientRect(), Rect{});
    EXPECT_FALSE(swatch.SetTimer(1, 10));
    EXPECT_FALSE(swatch.DestroyWindow());
    // Creating a child without a parent fails but leaves the object usable, as the next call
    // shows.
    EXPECT_FALSE(swatch.CreateChild(nullptr, {0, 0, 5, 5}, 1, 0));
    // Created without WsVisible, so it has a window and still counts as hidden.
    ASSERT_TRUE(swatch.CreateChild(&frame, {0, 0, 5, 5}, 1, 0));
    EXPECT_FALSE(swatch.IsWindowVisible());
    EXPECT_TRUE(swatch.DestroyWindow());
    EXPECT_FALSE(swatch.HasWindow());
}
