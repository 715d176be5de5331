#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "EditorView.h"
#include "tests/editor/app/DocumentFixture.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"

using platform::CBitmap;
using platform::ColorRef;
using platform::RGB;

namespace {

// A client area of 470 x 213: a wave area of 400 x 200 at (35, 0).
constexpr int kClientWidth = 470;
constexpr int kClientHeight = 213;
constexpr int kLeft = 35;
constexpr ColorRef kWave = RGB(180, 180, 180);
constexpr ColorRef kInvertedWave = RGB(75, 75, 75);
constexpr ColorRef kStrip = RGB(220, 220, 220);
constexpr ColorRef kFrame = RGB(150, 150, 150);
constexpr ColorRef kBody = RGB(0, 128, 255);     // Blue
constexpr ColorRef kOutline = RGB(225, 15, 15);  // Red
constexpr ColorRef kMarker = RGB(255, 110, 0);   // Orange

Bytes Samples16(size_t frames, std::initializer_list<int16_t> perChannel)
{
    Bytes bytes;
    for (size_t i = 0; i < frames; ++i)
        for (int16_t value : perChannel) {
            uint8_t two[2];
            std::memcpy(two, &value, 2);
            bytes.insert(bytes.end(), two, two + 2);
        }
    return bytes;
}

// Peak blocks: the first half of the blocks reach up to `high`, the second
// half down to `low`.
Bytes HalfAndHalfPeaks(size_t blocks, int channels, uint8_t high, uint8_t low)
{
    Bytes peaks;
    for (size_t i = 0; i < blocks; ++i)
        for (int c = 0; c < channels; ++c) {
            peaks.push_back(i < blocks / 2 ? high : 0);
            peaks.push_back(i < blocks / 2 ? 0 : low);
        }
    return peaks;
}

class EditorViewDraw : public DocumentFixture {
public:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        app->config.bodyColor = 0;
        app->config.outlineColor = 1;
        app->config.markerColor = 3;
        view = std::make_unique<CEditorView>();
    }
    void TearDown() override
    {
        view.reset();
        DocumentFixture::TearDown();
    }

    // Paints the view for the document into a fresh picture of the client area.
    void Draw(int width = kClientWidth, int height = kClientHeight)
    {
        picture = std::make_unique<CBitmap>();
        ASSERT_TRUE(picture->CreateBitmap(width, height));
        picture->SetPixel(0, 0, RGB(1, 2, 3));
        platform::CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(picture.get());
        view->DrawView(&dc, doc.get(), width, height);
    }
    // A pixel of the wave area.
    ColorRef Wave(int x, int y) const { return picture->GetPixel(kLeft + x, y); }
    int CountInColumn(int x, ColorRef color) const
    {
        int count = 0;
        for (int y = 0; y < 200; ++y)
            count += Wave(x, y) == color ? 1 : 0;
        return count;
    }
    void SetView(uint32_t start, uint32_t end)
    {
        doc->viewStart = start;
        doc->viewEnd = end;
        doc->viewLength = end - start;
    }

    std::unique_ptr<CEditorView> view;
    std::unique_ptr<CBitmap> picture;
};

TEST_F(EditorViewDraw, ModeFollowsTheBytesInView)
{
    struct Case {
        int bits;
        uint32_t viewLength;
        CEditorView::Mode mode;
    };
    const Case cases[] = {
        {16, 127, CEditorView::Mode::Points},          {16, 128, CEditorView::Mode::Line},
        {16, 2047, CEditorView::Mode::Line},           {16, 2048, CEditorView::Mode::SampleEnvelope},
        {16, 69999, CEditorView::Mode::SampleEnvelope}, {16, 70000, CEditorView::Mode::PeakEnvelope},
        {8, 63, CEditorView::Mode::Points},            {8, 64, CEditorView::Mode::Line},
        {8, 1023, CEditorView::Mode::Line},            {8, 1024, CEditorView::Mode::SampleEnvelope},
    };
    CEditorDoc probe;
    for (const Case& c : cases) {
        probe.bitsPerSample = int16_t(c.bits);
        probe.viewLength = c.viewLength;
        EXPECT_EQ(CEditorView::DrawingMode(&probe), c.mode) << c.bits << "-bit, " << c.viewLength << " bytes";
    }
}

TEST_F(EditorViewDraw, EmptyDocumentShowsScalesRulerAndGridOnly)
{
    NewDocument(16, 1, {}, {});
    Draw();
    EXPECT_EQ(Wave(10, 150), kWave);
    EXPECT_GT(CountInColumn(100, RGB(100, 100, 100)), 50); // dotted grid at W / 4
    EXPECT_EQ(CountInColumn(101, kBody), 0);
    EXPECT_EQ(picture->GetPixel(20, 150), kStrip);            // left scale strip
    EXPECT_EQ(picture->GetPixel(34, 150), kFrame);            // its edge
    EXPECT_EQ(picture->GetPixel(kClientWidth - 5, 40), kStrip); // right strip
    EXPECT_EQ(picture->GetPixel(kClientWidth - 35 + 20, kClientHeight - 86), kFrame); // frame of the zoom buttons
    EXPECT_EQ(picture->GetPixel(kLeft + 300, 200), kFrame);   // ruler's top line
}

TEST_F(EditorViewDraw, SampleEnvelopeOfAConstant16BitMonoSignal)
{
    // 16000 / 32767 of the scale 100 above the centre 100: y = 51.
    NewDocument(16, 1, Samples16(20000, {16000}), {});
    Draw();
    EXPECT_EQ(Wave(210, 75), kBody);
    EXPECT_EQ(Wave(210, 45), kWave);
    EXPECT_EQ(Wave(210, 51), kOutline); // the envelope's top edge
    EXPECT_EQ(Wave(210, 130), kWave);   // nothing below the centre
}

TEST_F(EditorViewDraw, ASteepEnvelopeEdgeSharesItsStepWithTheNeighbourColumn)
{
    // Silence but for full scale in column 150 (100 bytes a column): the
    // edges into and out of it are split halfway, as lines between the
    // column tops are drawn, and the silence is a line at the centre.
    Bytes samples = Samples16(20000, {0});
    const Bytes loud = Samples16(50, {32767});
    std::copy(loud.begin(), loud.end(), samples.begin() + 15000);
    NewDocument(16, 1, samples, {});
    Draw();
    EXPECT_EQ(Wave(150, 0), kOutline);
    EXPECT_EQ(Wave(150, 50), kOutline);
    EXPECT_EQ(Wave(150, 75), kBody);
    for (int x : {149, 151}) {
        EXPECT_EQ(Wave(x, 49), kWave) << x;
        EXPECT_EQ(Wave(x, 50), kOutline) << x;
        EXPECT_EQ(Wave(x, 99), kOutline) << x;
    }
    EXPECT_EQ(Wave(148, 99), kWave);
    EXPECT_EQ(Wave(148, 100), kOutline);
    EXPECT_EQ(Wave(148, 101), kWave);
}

TEST_F(EditorViewDraw, SampleLineAndPointsZoomedIn)
{
    NewDocument(16, 1, Samples16(20000, {16000}), {});
    SetView(1000, 2000); // 1000 bytes: a line with 4 x 4 squares
    Draw();
    EXPECT_EQ(Wave(210, 49), kBody);
    EXPECT_EQ(Wave(210, 75), kWave);

    SetView(1000, 1100); // 100 bytes: points 7 pixels apart with 8 x 8 squares
    Draw();
    EXPECT_EQ(Wave(7, 51), kOutline);  // inside the first square
    EXPECT_EQ(Wave(7, 47), kBody);     // its outline
    EXPECT_EQ(Wave(20, 80), kWave);
}

TEST_F(EditorViewDraw, StereoChannelsAboveAndBelowTheSeparator)
{
    // Left +16000 around centre 50, right -16000 around centre 150 (scale 50).
    NewDocument(16, 2, Samples16(10000, {16000, -16000}), {});
    Draw();
    EXPECT_EQ(Wave(250, 40), kBody);
    EXPECT_EQ(Wave(250, 20), kWave);
    EXPECT_EQ(Wave(250, 160), kBody);
    EXPECT_EQ(Wave(250, 185), kWave);
    EXPECT_EQ(Wave(250, 100), kFrame); // the channel separator
}

TEST_F(EditorViewDraw, PeakEnvelopeOfAnHourLongFileReadsThePeakFile)
{
    // One hour of 8-bit mono at 8000 Hz; the samples are silence, so whatever
    // shows comes from the peak file.
    const size_t frames = size_t(8000) * 3600;
    const size_t blocks = (frames - 1) / 32;
    NewDocument(8, 1, Bytes(frames, 128), HalfAndHalfPeaks(blocks, 1, 64, 128), 8000);
    Draw();
    EXPECT_EQ(Wave(110, 70), kBody);  // up to half the scale in the first half
    EXPECT_EQ(Wave(110, 40), kWave);
    EXPECT_EQ(Wave(110, 130), kWave);
    EXPECT_EQ(Wave(350, 180), kBody); // the full scale down in the second half
    EXPECT_EQ(Wave(350, 70), kWave);
}

TEST_F(EditorViewDraw, EightBitPeakViewStartsOnAWholeBlock)
{
    // Every block only goes down; a read from a block's middle would take a
    // magnitude of 128 for a maximum and draw above the centre.
    const size_t frames = 200000;
    const size_t blocks = (frames - 1) / 32;
    Bytes peaks;
    for (size_t i = 0; i < blocks; ++i) {
        peaks.push_back(0);
        peaks.push_back(128);
    }
    NewDocument(8, 1, Bytes(frames, 128), peaks);
    // A view whose peak start falls on an odd byte before alignment.
    SetView(3320, 3320 + 120000);
    Draw();
    EXPECT_EQ(doc->peakViewStart % 2, 0u);
    EXPECT_EQ(CountInColumn(210, kBody) + CountInColumn(210, kOutline) > 90, true);
    for (int y = 0; y < 99; ++y)
        ASSERT_NE(Wave(210, y), kBody) << y;
}

TEST_F(EditorViewDraw, MarkersAndSelectionLandOnTheirPixels)
{
    NewDocument(16, 1, Samples16(20000, {0}), {});
    // 40000 bytes over 400 pixels: 100 bytes a pixel.
    doc->beginMarker = 5000;  // x 50
    doc->endMarker = 15000;   // x 150
    doc->selectionStart = 25000;
    doc->selectionEnd = 29000; // x 250 .. 290
    Draw();
    EXPECT_EQ(Wave(52, 2), kMarker);    // begin flag at the top, right of the line
    EXPECT_EQ(Wave(146, 197), kMarker); // end flag at the bottom, left of the line
    EXPECT_GT(CountInColumn(50, kMarker), 50);
    EXPECT_GT(CountInColumn(148, kMarker), 50);
    EXPECT_EQ(CountInColumn(60, kMarker), 0);
    EXPECT_EQ(Wave(275, 10), kInvertedWave);
    EXPECT_EQ(Wave(249, 10), kWave);
    EXPECT_EQ(Wave(289, 10), kInvertedWave);
    EXPECT_EQ(Wave(290, 10), kWave);

    // An empty selection is a one-pixel line; a marker outside the view and
    // an unset one are not drawn.
    doc->selectionStart = doc->selectionEnd = 20000;
    doc->endMarker = MARKER_NOT_SET;
    SetView(10000, 40000);
    Draw();
    EXPECT_EQ(Wave(133, 10), kInvertedWave);
    EXPECT_EQ(Wave(133, 190), kInvertedWave);
    EXPECT_EQ(Wave(134, 10), kWave);
    EXPECT_EQ(doc->cursorShown, 1);
    EXPECT_EQ(CountInColumn(0, kMarker) + CountInColumn(1, kMarker), 0);
}

TEST_F(EditorViewDraw, SelectionCoveringTheViewInvertsTheWholeWaveArea)
{
    NewDocument(16, 1, Samples16(20000, {0}), {});
    doc->selectionStart = 0;
    doc->selectionEnd = 40000;
    SetView(10000, 20000);
    Draw();
    EXPECT_EQ(Wave(0, 30), kInvertedWave);
    EXPECT_EQ(Wave(399, 30), kInvertedWave);
}

TEST_F(EditorViewDraw, ColoursFollowTheSettings)
{
    NewDocument(16, 1, Samples16(20000, {16000}), {});
    app->config.bodyColor = 5; // Dark Green
    view->UpdateDisplayColors(0);
    Draw();
    EXPECT_EQ(Wave(210, 75), RGB(0, 105, 0));
}

TEST_F(EditorViewDraw, NarrowViewsDrawNoWaveArea)
{
    NewDocument(16, 1, Samples16(20000, {16000}), {});
    for (int width : {70, 50, 1}) {
        Draw(width, kClientHeight);
        EXPECT_EQ(view->WaveWidth(), width - 70);
    }
    Draw(kClientWidth, kClientHeight); // and widens again
    EXPECT_EQ(Wave(210, 75), kBody);
}

TEST_F(EditorViewDraw, WideViewsDrawEveryColumn)
{
    const size_t frames = 200000;
    NewDocument(16, 1, Samples16(frames, {0}), HalfAndHalfPeaks((frames - 1) / 32, 1, 64, 64));
    Draw(2570, kClientHeight); // 2500 columns, more than a fixed 2000
    EXPECT_EQ(picture->GetPixel(kLeft + 1000, 75), kBody);
    EXPECT_EQ(picture->GetPixel(kLeft + 2450, 125), kBody);
}

TEST_F(EditorViewDraw, BusyShowsOnlyTheBusyPicture)
{
    NewDocument(16, 1, Samples16(20000, {16000}), {});
    app->SetBusy(1);
    Draw();
    app->SetBusy(0);
    EXPECT_EQ(picture->GetPixel(200, 100), RGB(0, 0, 0));
    EXPECT_EQ(picture->GetPixel(kClientWidth - 2, 2), RGB(0, 0, 0));
}

TEST_F(EditorViewDraw, AViewThatGoesAwayIsNoLongerCurrent)
{
    EXPECT_EQ(app->currentView, view.get());
    auto other = std::make_unique<CEditorView>();
    EXPECT_EQ(app->currentView, other.get());
    view.reset(); // not current: the current one stays
    EXPECT_EQ(app->currentView, other.get());
    other.reset();
    EXPECT_EQ(app->currentView, nullptr);
}

} // namespace
