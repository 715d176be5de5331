/*
 * Checks drawing and scrolling in a child window against what the screen really shows. The fixture
 * puts a canvas of one colour in a visible frame and lets both paint; the tests then draw outside
 * a paint, hide the canvas or give it a scroll bar. The canvas records its paints, sizes and
 * scroll messages, and pixels are read from a screen grab, so that looking at the result does not
 * cause another paint.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include <vector>

#include "platform/ClientDC.h"
#include "platform/MessagePump.h"
#include "platform/PaintDC.h"
#include "platform/Wnd.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;

namespace {

constexpr ColorRef kFill = RGB(200, 100, 40);

// Paints one colour, counts its paints and notes its scroll messages.
class Canvas : public CWnd {
public:
    int paints = 0;
    // Stays -1 until a size message arrives, so a test can tell that none came.
    int sizedHeight = -1;
    std::vector<unsigned> scrolls;
    // Starts as a non-null pointer, so a null seen later must have come from a scroll message.
    CWnd* scrollBar = this;

protected:
    void OnPaint() override
    {
        ++paints;
        CPaintDC dc(this);
        dc.FillSolidRect(GetClientRect(), kFill);
    }
    void OnSize(unsigned, int, int cy) override { sizedHeight = cy; }
    void OnHScroll(unsigned code, unsigned, CWnd* bar) override
    {
        scrolls.push_back(code);
        scrollBar = bar;
    }
};

class ClientDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::testing::EnsureWindowSystem();
        ASSERT_TRUE(frame.CreateTopLevel("Frame", {50, 50, 350, 250}, WsVisible));
        ASSERT_TRUE(canvas.CreateChild(&frame, {10, 10, 210, 110}, 3, WsVisible));
        // The new window shows once its events have run.
        PumpWaitingMessages();
        canvas.UpdateWindow();
    }
    void TearDown() override
    {
        // The child goes before its parent, and the flush comes last, once both windows are given
        // up.
        canvas.DestroyWindow();
        frame.DestroyWindow();
        platform::testing::FlushDestroyedWindows();
    }
    // What the screen shows of the canvas, without painting it again.
    QImage Screen()
    {
        // The grab takes screen coordinates, and its 200 by 100 pixels match the canvas rectangle
        // (10 to 210, 10 to 110).
        const QPoint at = canvas.GetSafeHwnd()->mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 200, 100).toImage();
    }

    CWnd frame;
    Canvas canvas;
};

} // namespace

TEST_F(ClientDrawing, DrawingOutsideThePaintInvertsWhatTheScreenShows)
{
    const int paintsBefore = canvas.paints;
    ASSERT_GT(paintsBefore, 0);
    {
        CClientDC dc(&canvas);
        ASSERT_TRUE(dc.IsValid());
        // Inverts columns 20 to 24. The checks below read column 22 inside the strip, and 19 and
        // 25 just outside it, so a strip one pixel too wide on either side fails.
        dc.PatBlt(20, 0, 5, 100, DSTINVERT);
    }
    // The inversion must be on the screen without a repaint, which would have wiped it out.
    EXPECT_EQ(canvas.paints, paintsBefore);
    const QImage shown = Screen();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(22, 50), QColor(255 - 200, 255 - 100, 255 - 40));
    EXPECT_EQ(shown.pixelColor(19, 50), QColor(200, 100, 40));
    EXPECT_EQ(shown.pixelColor(25, 50), QColor(200, 100, 40));

    // A window that needs a full paint gets it.
    canvas.Invalidate();
    canvas.UpdateWindow();
    EXPECT_EQ(canvas.paints, paintsBefore + 1);
    EXPECT_EQ(Screen().pixelColor(22, 50), QColor(200, 100, 40));
}

TEST_F(ClientDrawing, HiddenWindowGetsNothing)
{
    canvas.ShowWindow(false);
    CClientDC dc(&canvas);
    EXPECT_FALSE(dc.IsValid());
}

TEST_F(ClientDrawing, OwnHorizontalBarTakesTheFootOfTheClientArea)
{
    const int fullHeight = canvas.GetClientRect().Height();
    canvas.ShowScrollBar(SB_HORZ);
    const int height = canvas.GetClientRect().Height();
    EXPECT_LT(height, fullHeight);
    // The window must be told its new height as the bar takes its share, not merely report it when
    // asked.
    EXPECT_EQ(canvas.sizedHeight, height);
    EXPECT_EQ(canvas.GetClientRect().Width(), 200);

    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = 100;
    info.nPage = 10;
    ASSERT_TRUE(canvas.SetScrollInfo(SB_HORZ, info));
    // Setting a position returns the one before it, here the initial 0.
    EXPECT_EQ(canvas.SetScrollPos(SB_HORZ, 95), 0);
    // The highest position is nMax - nPage + 1, so 100 - 10 + 1 = 91 and the requested 95 is cut
    // back.
    EXPECT_EQ(canvas.GetScrollPos(SB_HORZ), 91); // the page's last place
    SCROLLINFO read;
    ASSERT_TRUE(canvas.GetScrollInfo(SB_HORZ, &read));
    EXPECT_EQ(read.nMax, 100);
    EXPECT_EQ(read.nPage, 10u);

    // A step reaches the window as its own bar's and leaves the thumb to it.
    auto* bar = canvas.GetSafeHwnd()->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    canvas.SetScrollPos(SB_HORZ, 40);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(canvas.scrolls, (std::vector<unsigned>{SB_LINERIGHT, SB_ENDSCROLL}));
    EXPECT_EQ(canvas.scrollBar, nullptr);
    // The canvas only notes the message and moves nothing, so the position is still the 40 set
    // above.
    EXPECT_EQ(canvas.GetScrollPos(SB_HORZ), 40);
}
