#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "ChildFrm.h"
#include "EditorView.h"
#include "Generic.h"
#include "MainFrm.h"
#include "Resource.h"
#include "ToolBarResources.h"
#include "tests/editor/ui/DocumentWindowFixture.h"
#include "platform/Clock.h"
#include "platform/DocTemplate.h"
#include "platform/HookSlot.h"
#include "platform/MainWindow.h"
#include "platform/MessagePump.h"
#include "platform/testing/UserInput.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;
using platform::testing::UserInput;

namespace {

constexpr int kLeft = 35;
constexpr ColorRef kWave = RGB(180, 180, 180);
constexpr ColorRef kInvertedWave = RGB(75, 75, 75);
constexpr ColorRef kInvertedGrid = RGB(155, 155, 155);

// A player that is always playing a range of a chosen length.
class FakePlayer : public AudioPlayerNonThreaded {
public:
    int PlaybackPoll() override { ++polls; return 171; }
    int GetOutputLevels(int* left, int* right) override { *left = *right = 50; return 1; }
    int GetState() const override { return state; }
    int GetLoopFlag() const override { return loop; }
    uint32_t GetRangeLength() const override { return rangeLength; }

    int polls = 0;
    int state = PLAYER_PLAYING;
    int loop = 0;
    uint32_t rangeLength = 100000;
};

// The main frame with one document window whose view shows a document of
// our own audio, as the user sees it.
class EditorViewInput : public DocumentWindowFixture {
public:
    // Opens a document of `pcm` (silence when not given) and paints its view.
    void Open(int bits, int channels, uint32_t bytes)
    {
        edoc = OpenNew(bits, channels, 8000);
        ASSERT_NE(edoc, nullptr);
        view = app->currentView;
        ASSERT_NE(view, nullptr);
        const Bytes pcm(bytes, bits == 8 ? 128 : 0);
        const Bytes peaks(bytes / uint32_t(bits / 8 * channels) / 32 * 2 * uint32_t(channels), 0);
        Write(&edoc->workFile, pcm, peaks);
        edoc->dataLength = bytes;
        edoc->peakTotal = uint32_t(peaks.size());
        edoc->ShowWholeFile(edoc->dataLength, edoc->peakTotal);
        edoc->hasAudio = 1;
        // The new window shows once its events have run.
        platform::PumpWaitingMessages();
        Repaint();
        W = view->WaveWidth();
        ASSERT_GT(W, 200) << view->IsWindowVisible() << " " << view->GetClientRect().Width() << "x" << view->GetClientRect().Height();
    }
    // Paints the view now, without running other events (the playback
    // timer's among them).
    void Repaint()
    {
        view->Invalidate();
        view->UpdateWindow();
    }
    void SetView(uint32_t start, uint32_t end)
    {
        edoc->viewStart = start;
        edoc->viewEnd = end;
        edoc->viewLength = end - start;
        Repaint();
    }
    void Click(int pixel, int y = 20)
    {
        UserInput::Press(*view, UserInput::Button::Left, {kLeft + pixel, y});
        UserInput::Release(*view, UserInput::Button::Left, {kLeft + pixel, y});
    }
    // The byte under wave-area pixel `pixel` in the current view.
    uint32_t ByteAt(int pixel) const
    {
        const uint64_t offset = edoc->viewStart + uint64_t(pixel) * edoc->viewLength / uint64_t(W);
        return uint32_t(offset - offset % uint32_t(edoc->blockAlign));
    }
    // The wave buffer's inverted columns along a row above the silent signal.
    std::vector<int> InvertedColumns() const
    {
        std::vector<int> columns;
        for (int x = 0; x < W; ++x) {
            const ColorRef colour = view->WaveBuffer().GetPixel(x, 3);
            if (colour == kInvertedWave || colour == kInvertedGrid)
                columns.push_back(x);
        }
        return columns;
    }
    std::string StartField() { return frame->LowerToolBar().StartField().GetWindowText(); }
    static std::string Time(uint32_t bytes, uint32_t rate)
    {
        char text[64];
        FormatTimeText(bytes, rate, text);
        return text;
    }

    CEditorDoc* edoc = nullptr;
    CEditorView* view = nullptr;
    int W = 0;
};

std::vector<int> Range(int first, int last)
{
    std::vector<int> columns;
    for (int x = first; x < last; ++x)
        columns.push_back(x);
    return columns;
}

TEST_F(EditorViewInput, ClickPutsTheCursorUnderTheMouseInsideTheWaveArea)
{
    Open(16, 2, 400000);
    struct Case {
        int clientX;
        int pixel;
    };
    const Case cases[] = {{kLeft, 0}, {20, 0}, {kLeft + 123, 123}, {kLeft + W, W}, {kLeft + W + 20, W}};
    for (const Case& c : cases) {
        UserInput::Press(*view, UserInput::Button::Left, {c.clientX, 20});
        EXPECT_EQ(edoc->buttonDown, 1);
        EXPECT_EQ(CWnd::GetCapture(), view);
        UserInput::Release(*view, UserInput::Button::Left, {c.clientX, 20});
        EXPECT_EQ(edoc->buttonDown, 0);
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        EXPECT_EQ(edoc->selectionStart, ByteAt(c.pixel)) << c.clientX;
        EXPECT_EQ(edoc->selectionEnd, edoc->selectionStart);
        EXPECT_EQ(edoc->cursorShown, 1);
        // A repaint shows the cursor where the bytes are, which may be a
        // column left of the mouse; at the right edge it lies just outside
        // the wave buffer.
        const int shown = edoc->selectionStartPixel;
        EXPECT_NEAR(shown, c.pixel, 1) << c.clientX;
        EXPECT_EQ(InvertedColumns(), shown < W ? std::vector<int>{shown} : std::vector<int>{}) << c.clientX;
    }
    // The right edge is the end of the data, never past it.
    EXPECT_EQ(edoc->selectionStart, 400000u);
}

TEST_F(EditorViewInput, DragAcrossTheAnchorPaintsTheBandBetweenAnchorAndMouse)
{
    Open(16, 1, 200000);
    UserInput::Press(*view, UserInput::Button::Left, {kLeft + 200, 20});
    UserInput::Move(*view, {kLeft + 260, 20}, MK_LBUTTON);
    EXPECT_EQ(edoc->dragInProgress, 1);
    EXPECT_EQ(InvertedColumns(), Range(200, 260));
    UserInput::Move(*view, {kLeft + 230, 20}, MK_LBUTTON);
    EXPECT_EQ(InvertedColumns(), Range(200, 230));
    UserInput::Move(*view, {kLeft + 150, 20}, MK_LBUTTON); // across the anchor
    EXPECT_EQ(InvertedColumns(), Range(150, 200));
    UserInput::Move(*view, {kLeft + 170, 20}, MK_LBUTTON);
    EXPECT_EQ(InvertedColumns(), Range(170, 200));
    UserInput::Move(*view, {kLeft + 240, 20}, MK_LBUTTON); // and back
    EXPECT_EQ(InvertedColumns(), Range(200, 240));
    UserInput::Move(*view, {-50, 20}, MK_LBUTTON);         // off the left edge
    EXPECT_EQ(InvertedColumns(), Range(0, 200));
    UserInput::Release(*view, UserInput::Button::Left, {-50, 20});
    EXPECT_EQ(edoc->dragInProgress, 0);
    EXPECT_EQ(edoc->selectionStart, 0u);
    EXPECT_EQ(edoc->selectionEnd, ByteAt(200));
    EXPECT_EQ(edoc->selectionLength, edoc->selectionEnd);
    EXPECT_EQ(edoc->peakSelectionStart, 0u);
    EXPECT_LE(edoc->peakSelectionEnd, edoc->peakTotal);
    EXPECT_GT(edoc->peakSelectionEnd, 0u);

    // A full repaint shows the band again from the byte selection, which
    // may end a column short of the mouse.
    Repaint();
    const std::vector<int> repainted = InvertedColumns();
    ASSERT_FALSE(repainted.empty());
    EXPECT_EQ(repainted.front(), 0);
    EXPECT_NEAR(repainted.back(), 199, 1);

    // Moves without the button select nothing.
    UserInput::Move(*view, {kLeft + 300, 20});
    EXPECT_EQ(edoc->selectionStart, 0u);
    EXPECT_EQ(edoc->selectionEnd, ByteAt(200));
}

TEST_F(EditorViewInput, ClickAfterABandTakesTheBandAway)
{
    Open(16, 1, 200000);
    UserInput::Press(*view, UserInput::Button::Left, {kLeft + 100, 20});
    UserInput::Move(*view, {kLeft + 180, 20}, MK_LBUTTON);
    UserInput::Release(*view, UserInput::Button::Left, {kLeft + 180, 20});
    Click(50);
    EXPECT_EQ(InvertedColumns(), std::vector<int>{50});
    // The right button ends a drag where it is.
    UserInput::Press(*view, UserInput::Button::Left, {kLeft + 60, 20});
    UserInput::Move(*view, {kLeft + 90, 20}, MK_LBUTTON);
    UserInput::Press(*view, UserInput::Button::Right, {kLeft + 90, 20});
    EXPECT_EQ(edoc->buttonDown, 0);
    EXPECT_EQ(edoc->dragInProgress, 0);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(InvertedColumns(), Range(60, 90));
}

TEST_F(EditorViewInput, ClickTakesAwayABandAFullPaintDrew)
{
    // The cursor of the first paint, then a band set by a command.
    Open(16, 1, 200000);
    edoc->selectionStart = 20000;
    edoc->selectionEnd = 100000;
    Repaint();
    ASSERT_GT(InvertedColumns().size(), 100u);
    Click(300);
    EXPECT_EQ(InvertedColumns(), std::vector<int>{edoc->selectionStartPixel});
}

TEST_F(EditorViewInput, DoubleClickSelectsEverythingInView)
{
    Open(8, 1, 100000);
    SetView(20000, 60000);
    UserInput::DoubleClick(*view, UserInput::Button::Left, {kLeft + 77, 20});
    EXPECT_EQ(edoc->selectionStart, 20000u);
    EXPECT_EQ(edoc->selectionEnd, 60000u);
    EXPECT_EQ(edoc->selectionStartPixel, 0);
    EXPECT_EQ(edoc->selectionEndPixel, W);
    EXPECT_EQ(InvertedColumns(), Range(0, W));
}

TEST_F(EditorViewInput, ClickAreasZoomAndSelectNothing)
{
    Open(16, 1, 200000);
    Click(W / 2);
    const uint32_t cursor = edoc->selectionStart;
    const Rect client = view->GetClientRect();
    const int w = client.Width();
    const int h = client.Height();
    const Point zoomIn{w - 40, h - 40};
    const Point zoomOut{w - 70, h - 20};
    const Point fullView{w - 40, h - 20};

    UserInput::Press(*view, UserInput::Button::Left, zoomIn);
    UserInput::Release(*view, UserInput::Button::Left, zoomIn);
    EXPECT_EQ(edoc->viewLength, 100000u);
    EXPECT_EQ(edoc->viewStart, cursor - 50000);
    EXPECT_EQ(edoc->selectionStart, cursor);
    Repaint();

    // Down and double click: twice.
    UserInput::DoubleClick(*view, UserInput::Button::Left, zoomIn);
    EXPECT_EQ(edoc->viewStart, cursor - 12500);
    EXPECT_EQ(edoc->viewLength, 25000u);
    EXPECT_EQ(edoc->selectionStart, cursor);
    EXPECT_EQ(edoc->selectionEnd, cursor);
    Repaint();

    UserInput::Press(*view, UserInput::Button::Left, zoomOut);
    UserInput::Release(*view, UserInput::Button::Left, zoomOut);
    EXPECT_EQ(edoc->viewLength, 50000u); // 16-bit mono: twice as long
    EXPECT_EQ(edoc->selectionStart, cursor);
    Repaint();

    UserInput::Press(*view, UserInput::Button::Left, fullView);
    UserInput::Release(*view, UserInput::Button::Left, fullView);
    EXPECT_EQ(edoc->viewStart, 0u);
    EXPECT_EQ(edoc->viewEnd, 200000u);
    EXPECT_EQ(edoc->selectionStart, cursor);

    // Just outside the areas the click selects.
    Click(w - 80 - kLeft, h - 20);
    EXPECT_NE(edoc->selectionStart, cursor);
}

TEST_F(EditorViewInput, ViewMenuZoomsTheActiveView)
{
    Open(16, 1, 200000);
    Click(W / 2);
    const uint32_t cursor = edoc->selectionStart;
    EXPECT_TRUE(frame->ExecuteCommand(ID_VIEW_ZOOM_IN));
    EXPECT_EQ(edoc->viewStart, cursor - 50000);
    EXPECT_EQ(edoc->viewLength, 100000u);
    EXPECT_TRUE(frame->ExecuteCommand(ID_VIEW_ZOOM_OUT));
    EXPECT_EQ(edoc->viewLength, 200000u);
    EXPECT_TRUE(frame->ExecuteCommand(ID_VIEW_ZOOM_IN));
    EXPECT_TRUE(frame->ExecuteCommand(32795)); // View/Full View
    EXPECT_EQ(edoc->viewStart, 0u);
    EXPECT_EQ(edoc->viewEnd, 200000u);
}

TEST_F(EditorViewInput, WheelZoomsInAndOut)
{
    Open(8, 1, 90000);
    Click(0);
    UserInput::Wheel(*view, WHEEL_DELTA, {kLeft + 10, 20});
    EXPECT_EQ(edoc->viewStart, 0u);
    EXPECT_EQ(edoc->viewEnd, 45000u);
    UserInput::Wheel(*view, -WHEEL_DELTA, {kLeft + 10, 20});
    // 8-bit mono triples, from the data start only to the right.
    EXPECT_EQ(edoc->viewStart, 0u);
    EXPECT_EQ(edoc->viewEnd, 90000u);
}

TEST_F(EditorViewInput, ZoomInNeverEmptiesTheView)
{
    struct Case {
        int bits;
        int channels;
        uint32_t viewStart;
        uint32_t viewEnd;
        uint32_t selectionStart;
        uint32_t selectionEnd;
        uint32_t expectedStart;
        uint32_t expectedEnd;
    };
    const Case cases[] = {
        {16, 2, 1000, 1008, 1004, 1004, 1000, 1008},      // 8 bytes: the smallest view stays
        {8, 1, 0, 9, 0, 0, 0, 4},                          // 9 at the data start: about half
        {16, 2, 2000, 2012, 2004, 2004, 2000, 2008},       // a quarter of 12 is no frame: one each side
        {16, 2, 2000, 2012, 2000, 2012, 2000, 2012},       // selection covers the view: no frame to take
        {16, 2, 0, 40000, 30000, 90000, 30000, 90000},     // start inside: the selection, however long
        {16, 2, 40000, 80000, 0, 100000, 50000, 70000},    // covering: a quarter off each side
        {16, 2, 40000, 80000, 0, 20000, 40000, 80000},     // outside: only repaint
        {16, 2, 0, 200000, 199996, 199996, 100000, 200000},// at the end: kept inside the data
    };
    Open(16, 2, 200000);
    for (const Case& c : cases) {
        edoc->bitsPerSample = int16_t(c.bits);
        edoc->channels = int16_t(c.channels);
        edoc->blockAlign = int16_t(c.bits / 8 * c.channels);
        edoc->viewStart = c.viewStart;
        edoc->viewEnd = c.viewEnd;
        edoc->viewLength = c.viewEnd - c.viewStart;
        edoc->selectionStart = c.selectionStart;
        edoc->selectionEnd = c.selectionEnd;
        view->ZoomIn();
        EXPECT_EQ(edoc->viewStart, c.expectedStart) << c.viewStart << ".." << c.viewEnd;
        EXPECT_EQ(edoc->viewEnd, c.expectedEnd) << c.viewStart << ".." << c.viewEnd;
        EXPECT_EQ(edoc->viewLength, edoc->viewEnd - edoc->viewStart);
    }
    edoc->bitsPerSample = 16;
    edoc->channels = 2;
    edoc->blockAlign = 4;
    edoc->ShowWholeFile(edoc->dataLength, edoc->peakTotal);
}

TEST_F(EditorViewInput, ZoomOutGrowsByTheFormatsShareAndStopsAtTheData)
{
    struct Case {
        int bits;
        int channels;
        uint32_t viewStart;
        uint32_t viewEnd;
        uint32_t expectedStart;
        uint32_t expectedEnd;
    };
    const Case cases[] = {
        {8, 1, 40000, 50000, 30000, 60000},   // triples
        {16, 1, 40000, 50000, 35000, 55000},  // doubles
        {16, 2, 40000, 50000, 37500, 52500},  // by half
        {16, 2, 0, 10000, 0, 12500},          // at the start only to the right
        {16, 2, 195000, 200000, 193748, 200000},
        {16, 2, 0, 0, 0, 8},                  // nothing in view: two frames each side
    };
    Open(16, 2, 200000);
    for (const Case& c : cases) {
        edoc->blockAlign = int16_t(c.bits / 8 * c.channels);
        edoc->viewStart = c.viewStart;
        edoc->viewEnd = c.viewEnd;
        edoc->viewLength = c.viewEnd - c.viewStart;
        view->ZoomOut();
        EXPECT_EQ(edoc->viewStart, c.expectedStart) << c.bits << "/" << c.channels << " " << c.viewStart;
        EXPECT_EQ(edoc->viewEnd, c.expectedEnd) << c.bits << "/" << c.channels << " " << c.viewStart;
        EXPECT_LE(edoc->peakViewEnd, edoc->peakTotal);
    }
    edoc->blockAlign = 4;
    edoc->ShowWholeFile(edoc->dataLength, edoc->peakTotal);
}

TEST_F(EditorViewInput, MarkersFollowTheViewThroughZoomAndScroll)
{
    Open(16, 1, 200000);
    const ColorRef marker = app->colorTable[app->config.markerColor].color;
    const int H = view->WaveHeight();
    // The begin marker's flag hangs right of its line at the top, the end
    // marker's left of its line at the foot.
    auto beginFlagAt = [&](int x) { return view->WaveBuffer().GetPixel(x + 3, 2) == marker; };
    auto endFlagAt = [&](int x) { return view->WaveBuffer().GetPixel(x - 3, H - 2) == marker; };
    edoc->beginMarker = 60000;
    edoc->endMarker = 140000;
    Repaint();
    EXPECT_TRUE(beginFlagAt(int(60000.0 / 200000 * W)));
    EXPECT_TRUE(endFlagAt(int(140000.0 / 200000 * W)));

    SetView(40000, 80000);
    Repaint();
    EXPECT_TRUE(beginFlagAt(W / 2));
    EXPECT_FALSE(endFlagAt(W)); // out of view

    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 50), 0);
    Repaint();
    EXPECT_EQ(edoc->viewStart, 100000u);
    EXPECT_TRUE(endFlagAt(W));  // at the view's end
    EXPECT_FALSE(beginFlagAt(0));

    view->FullView();
    Repaint();
    EXPECT_TRUE(beginFlagAt(int(60000.0 / 200000 * W)));
}

TEST_F(EditorViewInput, ScrollBarMovesTheViewAndShowsWhereItIs)
{
    Open(16, 2, 400000);
    SetView(0, 40000);
    SCROLLINFO info;
    ASSERT_TRUE(view->GetScrollInfo(SB_HORZ, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 100);
    EXPECT_EQ(info.nPage, 10u);
    EXPECT_EQ(view->GetScrollPos(SB_HORZ), 0);

    struct Step {
        unsigned code;
        unsigned position;
        uint32_t start;
        uint32_t end;
        int scroll;
    };
    const Step steps[] = {
        {SB_LINERIGHT, 0, 10000, 50000, 2},
        {SB_PAGERIGHT, 0, 50000, 90000, 12},
        {SB_LINELEFT, 0, 40000, 80000, 10},
        {SB_PAGELEFT, 0, 0, 40000, 0},
        {SB_LINELEFT, 0, 0, 40000, 0},
        {SB_THUMBTRACK, 50, 200000, 240000, 50},
        {SB_THUMBTRACK, 95, 360000, 400000, 90},  // the view ends with the data
        {SB_LINERIGHT, 0, 360000, 400000, 90},
        {SB_THUMBPOSITION, 10, 360000, 400000, 90},
        {SB_ENDSCROLL, 0, 360000, 400000, 90},
    };
    for (const Step& step : steps) {
        view->SendMessage(WM_HSCROLL, MAKEWPARAM(step.code, step.position), 0);
        EXPECT_EQ(edoc->viewStart, step.start) << step.code;
        EXPECT_EQ(edoc->viewEnd, step.end) << step.code;
        EXPECT_EQ(edoc->viewLength, 40000u);
        EXPECT_EQ(view->ScrollPosition(), step.scroll) << step.code;
        EXPECT_EQ(view->GetScrollPos(SB_HORZ), step.scroll) << step.code;
    }
    // A tiny view of a long file still has a page to grab.
    SetView(0, 8);
    ASSERT_TRUE(view->GetScrollInfo(SB_HORZ, &info));
    EXPECT_EQ(info.nPage, 3u);
}

TEST_F(EditorViewInput, FocusedViewFillsTheTimeFieldsAndTheSlider)
{
    Open(16, 2, 1000004);
    UserInput::Activate(*frame);
    CMyToolBarLower& bar = frame->LowerToolBar();
    bar.StartField().SetFocus();
    ASSERT_EQ(view->HasFocus(), 0);
    app->SetCurrentDoc(nullptr);
    // With the focus the view's document becomes the current one.
    view->SetFocus();
    ASSERT_EQ(view->HasFocus(), 1);
    EXPECT_EQ(app->GetCurrentDoc(), edoc);
    UserInput::Press(*view, UserInput::Button::Left, {kLeft + W / 4, 20});
    UserInput::Move(*view, {kLeft + W / 2, 20}, MK_LBUTTON);
    UserInput::Release(*view, UserInput::Button::Left, {kLeft + W / 2, 20});
    const uint32_t rate = 32000;
    EXPECT_EQ(bar.StartField().GetWindowText(), Time(edoc->selectionStart, rate));
    EXPECT_EQ(bar.EndField().GetWindowText(), Time(edoc->selectionEnd, rate));
    EXPECT_EQ(bar.LengthField().GetWindowText(), Time(edoc->selectionEnd - edoc->selectionStart, rate));
    EXPECT_EQ(bar.Slider().GetPos(), int(uint64_t(edoc->selectionStart) * 100 / 1000004));
    // An empty selection shows the whole length.
    Click(W / 2);
    EXPECT_EQ(bar.LengthField().GetWindowText(), Time(1000004, rate));

    // The slider at 50 puts the cursor at byte 500,000 (500,002 down to a frame).
    bar.Slider().SetPos(50);
    bar.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50), reinterpret_cast<LPARAM>(bar.Slider().GetSafeHwnd()));
    EXPECT_EQ(edoc->selectionStart, 500000u);
    EXPECT_EQ(edoc->selectionEnd, 500000u);
    EXPECT_EQ(edoc->peakSelectionStart % 4, 0u);
    EXPECT_EQ(bar.StartField().GetWindowText(), Time(500000, rate));

    // Losing the focus ends a drag.
    UserInput::Press(*view, UserInput::Button::Left, {kLeft + 10, 20});
    bar.StartField().SetFocus();
    EXPECT_EQ(view->HasFocus(), 0);
    EXPECT_EQ(edoc->buttonDown, 0);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(EditorViewInput, ViewWithoutAudioIgnoresTheMouse)
{
    Open(16, 1, 20000);
    edoc->hasAudio = 0;
    Click(100);
    UserInput::DoubleClick(*view, UserInput::Button::Left, {kLeft + 100, 20});
    UserInput::Wheel(*view, WHEEL_DELTA, {kLeft + 10, 20});
    EXPECT_EQ(edoc->selectionStart, 0u);
    EXPECT_EQ(edoc->selectionEnd, 0u);
    EXPECT_EQ(edoc->viewLength, 20000u);
    EXPECT_EQ(edoc->buttonDown, 0);
}

class EditorViewPlayback : public EditorViewInput {
public:
    void SetUp() override
    {
        EditorViewInput::SetUp();
        tickHook = std::make_unique<ScopedHook<TickCountSource>>(SetTickCountSource, [this] { return now; });
    }
    void TearDown() override
    {
        tickHook.reset();
        EditorViewInput::TearDown();
    }
    void Tick() { view->SendMessage(WM_TIMER, CEditorView::kPlaybackTimer, 0); }

    uint32_t now = 5000;
    FakePlayer player;
    std::unique_ptr<ScopedHook<TickCountSource>> tickHook;
};

TEST_F(EditorViewPlayback, CursorFollowsTheClockAcrossTheView)
{
    Open(16, 1, 400000); // 16000 bytes a second
    view->UsePlayer(&player);
    view->StartPlaybackTimer();
    EXPECT_TRUE(view->HasTimer(CEditorView::kPlaybackTimer));
    view->StartTracking(100000, 300000);
    now += 2500; // 40000 bytes on
    Tick();
    EXPECT_EQ(player.polls, 1);
    EXPECT_EQ(StartField(), Time(140000, 16000));
    EXPECT_NEAR(view->PlayCursorColumn(), W * (140000.0 / 400000.0), 1);

    // Not playing: nothing is polled, nothing moves.
    player.state = PLAYER_STARTING;
    now += 1000;
    Tick();
    EXPECT_EQ(player.polls, 1);
    player.state = PLAYER_PLAYING;

    // Outside the view the cursor goes.
    SetView(0, 100000);
    Tick();
    EXPECT_EQ(view->PlayCursorColumn(), -1);
    EXPECT_EQ(StartField(), Time(156000, 16000));

    // Looping: the position wraps within the player's range.
    SetView(0, 400000);
    player.loop = 1;
    player.rangeLength = 50000;
    now += 500; // 64000 bytes since the start: 14000 into the range
    Tick();
    EXPECT_EQ(StartField(), Time(114000, 16000));
    EXPECT_NEAR(view->PlayCursorColumn(), W * (114000.0 / 400000.0), 1);

    // A short range draws no cursor; the time still follows.
    player.loop = 0;
    player.rangeLength = 16384;
    Tick();
    EXPECT_EQ(view->PlayCursorColumn(), -1);
    EXPECT_EQ(StartField(), Time(164000, 16000));

    // Stopping: the cursor goes now, the timer at the next tick, and the
    // start field shows the selection start again.
    player.rangeLength = 100000;
    Tick();
    EXPECT_GT(view->PlayCursorColumn(), 0);
    edoc->selectionStart = 8000;
    view->StopTracking();
    EXPECT_EQ(view->PlayCursorColumn(), -1);
    EXPECT_TRUE(view->HasTimer(CEditorView::kPlaybackTimer));
    Tick();
    EXPECT_FALSE(view->HasTimer(CEditorView::kPlaybackTimer));
    EXPECT_EQ(StartField(), Time(8000, 16000));
    EXPECT_EQ(player.polls, 5);
}

TEST_F(EditorViewPlayback, OtherTimersAreIgnored)
{
    Open(16, 1, 40000);
    view->UsePlayer(&player);
    view->StartPlaybackTimer();
    view->StartTracking(0, 40000);
    view->SendMessage(WM_TIMER, 7, 0);
    EXPECT_EQ(player.polls, 0);
}

} // namespace
