/*
 * Drives CSkinProgress over a target window and checks both its computed geometry and the pixels
 * it shows. The fixture makes a parent and a target; a test then builds the bar, moves it with
 * SetPos or SetRange, and compares captured pixels with pieces of the built-in skin. In the
 * left-to-right bar of 225 client pixels, the fill end starts at 10 + position * 205 / range. The
 * capture is cached, so a test that changes the bar after looking must call Repaint first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ProgressSkin.h"
#include "SkinProgress.h"
#include "platform/Bitmap.h"
#include "platform/WindowEvents.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowSystem.h"

using platform::CBitmap;
using platform::Rect;

namespace {

constexpr int kPiece = 10;

// A bar over a hidden target whose client area (inside the one-pixel edge)
// is 225 x 16, the skin's height.
class SkinnedBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::testing::EnsureWindowSystem();
        ASSERT_TRUE(parent.CreateTopLevel("Parent", {0, 0, 400, 200}, platform::WsVisible));
        ASSERT_TRUE(target.CreateChild(&parent, {20, 30, 247, 48}, 1, 0));
        LoadBuiltInProgressSkin(&skin);
    }
    void TearDown() override
    {
        // The bar is released first, while the parent and target it was built over still have
        // their windows.
        bar.reset();
        parent.DestroyWindow();
        platform::testing::FlushDestroyedWindows();
    }

    void MakeBar(int reverse = 0, CBitmap* ownSkin = nullptr)
    {
        bar = std::make_unique<CSkinProgress>(&target, 100, ownSkin, reverse, nullptr, "This is a test", -1);
    }

    // The client pixel at x, y as the screen shows it.
    platform::ColorRef Shown(int x, int y)
    {
        if (!captured.IsValid())
            platform::testing::CaptureWindow(*bar, &captured);
        // The capture includes the one-pixel edge, so client pixel 0, 0 lies at 1, 1 in it.
        return captured.GetPixel(x + 1, y + 1);
    }
    void Repaint() { captured.DeleteObject(); }

    // True when the ten columns from `at` show skin piece `piece`.
    bool ShowsPiece(int at, int piece)
    {
        for (int column = 0; column < kPiece; ++column)
            for (int row = 0; row < PROGRESS_SKIN_HEIGHT; ++row)
                if (Shown(at + column, row) != skin.GetPixel(piece * kPiece + column, row))
                    return false;
        return true;
    }

    platform::CWnd parent;
    platform::CWnd target;
    CBitmap skin;
    CBitmap captured;
    std::unique_ptr<CSkinProgress> bar;
};

} // namespace

TEST_F(SkinnedBar, TakesTheTargetsPlaceWithAnEdgeAndTheBuiltInSkin)
{
    MakeBar();
    ASSERT_TRUE(bar->HasWindow());
    EXPECT_EQ(bar->GetWindowRectInParent(), target.GetWindowRectInParent());
    EXPECT_EQ(bar->GetClientRect(), (Rect{0, 0, 225, 16}));
    EXPECT_EQ(bar->m_bVertical, 0);
    EXPECT_EQ(bar->m_nPieceWidth, kPiece);
    EXPECT_EQ(bar->m_nPieceHeight, 16);
    EXPECT_TRUE(bar->HasTimer(reinterpret_cast<uintptr_t>(bar.get())));
    EXPECT_EQ(bar->m_strText, "This is a test");
}

TEST_F(SkinnedBar, GeometryFollowsThePositionClampedToTheRange)
{
    MakeBar();
    struct Case {
        int pos;
        int shown;
        int barEnd;
    };
    // Position 1 gives 10 + 1 * 205 / 100 = 12 and 50 gives 10 + 102 = 112, both rounded down; 150
    // and -5 are first clamped to 100 and 0.
    const Case cases[] = {{0, 0, 10}, {1, 1, 12}, {50, 50, 112}, {100, 100, 215}, {150, 100, 215}, {-5, 0, 10}};
    for (const Case& c : cases) {
        bar->SetPos(c.pos, 1);
        EXPECT_EQ(bar->GetPos(), c.shown) << c.pos;
        EXPECT_EQ(bar->m_nBarEnd, c.barEnd) << c.pos;
        EXPECT_EQ(bar->m_nBarStart, 0) << c.pos;
        EXPECT_EQ(bar->m_nRightCap, 215) << c.pos;
    }
    bar->SetPos(30, 0);
    EXPECT_EQ(bar->SetPos(40, 0), 30) << "returns the previous position";
    EXPECT_EQ(bar->m_nPrevPos, 30);
}

TEST_F(SkinnedBar, AtZeroTheFillEndsSitAtTheLeftAndTheRestIsTrough)
{
    MakeBar();
    EXPECT_TRUE(ShowsPiece(0, 2));
    EXPECT_TRUE(ShowsPiece(10, 5));
    // The last step, at 210, runs on to column 219 and so overlaps the cap checked below; pieces 7
    // and 8 must agree in those five columns.
    for (int at = 20; at < 215; at += kPiece)
        EXPECT_TRUE(ShowsPiece(at, 7)) << at;
    EXPECT_TRUE(ShowsPiece(215, 8));
}

TEST_F(SkinnedBar, AtOneHundredTheFillReachesTheRightCap)
{
    MakeBar();
    bar->SetPos(100, 1);
    EXPECT_TRUE(ShowsPiece(0, 2));
    // The last piece checked starts at 200. The 205 columns from 10 to 214 are not a whole number
    // of pieces, so 210 to 214 go unchecked.
    for (int at = 10; at < 205; at += kPiece)
        EXPECT_TRUE(ShowsPiece(at, 4)) << at;
    EXPECT_TRUE(ShowsPiece(215, 5));
    EXPECT_EQ(Shown(100, 1), platform::RGB(0, 51, 177)) << "the body's second row";
    EXPECT_EQ(Shown(100, 12), platform::RGB(159, 230, 255));
}

TEST_F(SkinnedBar, HalfwayTheTroughStartsOnePieceAfterTheFillEnd)
{
    MakeBar();
    bar->SetPos(50, 1);
    EXPECT_TRUE(ShowsPiece(112, 5));
    EXPECT_TRUE(ShowsPiece(122, 6));
    EXPECT_TRUE(ShowsPiece(0, 2));
    EXPECT_EQ(Shown(60, 5), platform::RGB(136, 182, 233));
    EXPECT_EQ(Shown(150, 5), platform::RGB(213, 213, 213));
}

TEST_F(SkinnedBar, AReversedBarFillsFromTheFarEnd)
{
    MakeBar(1);
    EXPECT_EQ(bar->m_nBarEnd, 215);
    // At position 0 the ten-pixel minimum fill lies from 205 to 215, against the right cap;
    // growing moves the start to 0 while the end stays put.
    EXPECT_EQ(bar->m_nBarStart, 205);
    bar->SetPos(100, 1);
    EXPECT_EQ(bar->m_nBarEnd, 215);
    EXPECT_EQ(bar->m_nBarStart, 0);
}

TEST_F(SkinnedBar, RangesRescaleAndAnEmptyRangeDrawsEmpty)
{
    MakeBar();
    bar->SetPos(50, 0);
    EXPECT_EQ(bar->SetRange(0, 200, 1, 1), 1);
    EXPECT_EQ(bar->GetPos(), 100);
    // Position 50 of 100 became 100 of 200, so the end is 10 + 100 * 205 / 200 = 112, as before.
    EXPECT_EQ(bar->m_nBarEnd, 112);
    bar->SetRange(7, 7, 0, 0);
    bar->SetPos(99, 1);
    EXPECT_EQ(bar->GetPos(), 7);
    EXPECT_EQ(bar->m_nBarEnd, 10) << "bounds that meet draw an empty bar";
    bar->SetRange(0, 50, 1, 1);
    EXPECT_EQ(bar->GetPos(), 7) << "no old range: nothing to keep in proportion";
    EXPECT_EQ(bar->m_nBarEnd, 10 + 7 * 205 / 50);
}

TEST_F(SkinnedBar, GrowingTheTargetMovesTheBarAtTheNextTick)
{
    MakeBar();
    bar->SetPos(100, 1);
    target.MoveWindow({20, 30, 347, 48});
    EXPECT_EQ(bar->GetClientRect().Width(), 225);
    // The bar's timer has the bar's own address as its id. This tick makes it take the target's
    // new rectangle, whose client width of 325 puts the cap at 315.
    platform::WindowEvents::Timer(*bar, reinterpret_cast<uintptr_t>(bar.get()));
    EXPECT_EQ(bar->GetWindowRectInParent(), target.GetWindowRectInParent());
    EXPECT_EQ(bar->m_nRightCap, 315);
    EXPECT_TRUE(ShowsPiece(315, 5));
    EXPECT_EQ(bar->m_rcDrawn, (Rect{0, 0, 325, 16}));
}

TEST_F(SkinnedBar, ColumnsPastTheNinthPieceOfASkinAreNeverDrawn)
{
    CBitmap wide;
    ASSERT_TRUE(wide.CreateBitmap(95, 16));
    // Nine ten-pixel pieces end at column 90; the five columns after them are magenta, so that
    // drawing one would show.
    for (int x = 0; x < 95; ++x)
        for (int y = 0; y < 16; ++y)
            wide.SetPixel(x, y, x < 90 ? skin.GetPixel(x, y) : platform::RGB(255, 0, 255));
    for (int pos : {0, 37, 100}) {
        MakeBar(0, &wide);
        bar->SetPos(pos, 1);
        // Without this, the later rounds would look at the capture of the first bar.
        Repaint();
        for (int x = 0; x < 225; ++x)
            ASSERT_NE(Shown(x, 8), platform::RGB(255, 0, 255)) << pos << " at " << x;
    }
}

TEST_F(SkinnedBar, AHigherThanWideTargetMakesAVerticalBar)
{
    // 18 x 227 with the edge is 16 x 225 inside, so the cap and full fill land on 215 as in the
    // horizontal bar.
    target.MoveWindow({20, 30, 38, 257});
    MakeBar();
    EXPECT_EQ(bar->m_bVertical, 1);
    EXPECT_EQ(bar->m_nPieceWidth, 16);
    EXPECT_EQ(bar->m_nPieceHeight, kPiece);
    bar->SetPos(100, 1);
    EXPECT_EQ(bar->m_nRightCap, 215);
    EXPECT_EQ(bar->m_nBarEnd, 215);
    // Turned a quarter turn: the body's top row runs down the right side.
    EXPECT_EQ(Shown(15, 100), platform::RGB(189, 189, 189));
    EXPECT_EQ(Shown(14, 100), platform::RGB(0, 51, 177));
}

TEST_F(SkinnedBar, EndingTheBarRemovesItsWindowAndGivesTheMessageWindowItsText)
{
    platform::CWnd message;
    ASSERT_TRUE(message.CreateChild(&parent, {0, 100, 200, 120}, 2, platform::WsVisible));
    message.SetWindowText("Ready");
    bar = std::make_unique<CSkinProgress>(&target, 100, nullptr, 0, &message, "Working", -1);
    EXPECT_EQ(bar->m_strSavedText, "Ready");
    // Shows that Clear puts back the text saved at construction, whatever the window holds by
    // then.
    message.SetWindowText("Changed meanwhile");
    bar->Clear();
    EXPECT_FALSE(bar->HasWindow());
    EXPECT_EQ(message.GetWindowText(), "Ready");
    EXPECT_EQ(bar->SetPos(50, 1), 0) << "no window: nothing moves";
    EXPECT_EQ(bar->SetRange(0, 10, 0, 1), 0);
}

TEST_F(SkinnedBar, WithoutATargetWindowTheBarStaysBlank)
{
    // A CWnd object with no window made for it: the bar can still be constructed, but gets no
    // window either.
    platform::CWnd unmade;
    bar = std::make_unique<CSkinProgress>(&unmade, 100, nullptr, 0, nullptr, "", -1);
    EXPECT_FALSE(bar->HasWindow());
    EXPECT_EQ(bar->SetPos(10, 1), 0);
}
