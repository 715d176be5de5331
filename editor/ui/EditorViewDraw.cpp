// The view's paint: layout, buffers, scales and ruler.
#include "EditorView.h"

#include <cstdio>

#include "EditorApp.h"
#include "EditorDoc.h"
#include "Generic.h"
#include "platform/MessageBox.h"

using namespace platform;

namespace {

constexpr int kScaleWidth = 35;
constexpr int kRulerHeight = 13;

struct Label {
    int x;
    int y;
    const char* text;
};

// Where a label's y is measured from.
enum Anchor { Top, Quarter, Centre, CentreBelow, LowerQuarter, Bottom };

// The label's top is its anchor line plus the offset: with upperQuarter at 71, a Quarter label
// with offset -6 is drawn at y 65.
struct ScaleLabel {
    int x;
    Anchor anchor;
    int offset;
    const char* text;
};

// One row for each supported pair of sample size and channel count. The upper labels appear on
// both scales, the lower ones on the left scale only, because the zoom buttons take the foot of
// the right one.
struct ScaleLabels {
    int bits;
    int channels;
    ScaleLabel upper[4];
    int upperCount;
    ScaleLabel lower[2];
};

constexpr ScaleLabels kScaleLabels[] = {
    {8, 1, {{2, Top, 5, "  128"}, {2, Quarter, -6, "   64"}, {10, Centre, -7, " 0"}}, 3,
     {{2, LowerQuarter, -6, "  -64"}, {2, Bottom, -13, " -128"}}},
    {8, 2, {{1, Top, 5, "   128"}, {1, Quarter, -6, "      0"}, {1, Centre, -15, "  -128"}, {1, CentreBelow, 2, "   128"}}, 4,
     {{1, LowerQuarter, -6, "      0"}, {1, Bottom, -13, "  -128"}}},
    {16, 1, {{2, Top, 5, "  32 K"}, {2, Quarter, -6, "  16 K"}, {10, Centre, -7, " 0"}}, 3,
     {{2, LowerQuarter, -6, " -16 K"}, {2, Bottom, -13, " -32 K"}}},
    {16, 2, {{2, Top, 5, "  32 K"}, {2, Quarter, -6, "      0"}, {2, Centre, -15, " -32 K"}, {2, CentreBelow, 2, "  32 K"}}, 4,
     {{2, LowerQuarter, -6, "      0"}, {2, Bottom, -13, " -32 K"}}},
};

// Gives null for no document or a format outside the table; the scales are then drawn without
// numbers.
const ScaleLabels* LabelsOf(const CEditorDoc* doc)
{
    if (!doc)
        return nullptr;
    for (const ScaleLabels& labels : kScaleLabels)
        if (labels.bits == doc->bitsPerSample && labels.channels == doc->channels)
            return &labels;
    return nullptr;
}

} // namespace

void CEditorView::DrawView(CDC* dc, CEditorDoc* doc, int width, int height)
{
    if (!dc || !dc->IsValid())
        return;
    CEditorApp* app = AfxGetApp();
    if (app && app->IsBusy()) {
        dc->PatBlt(0, 0, width, height, BLACKNESS);
        // A busy paint can come before MakeBuffers has ever run, so the context is made here and
        // not taken for granted.
        bitmapDC.CreateCompatibleDC(dc);
        bitmapDC.SelectObject(&busyPicture);
        dc->BitBlt(4, 4, 102, 20, &bitmapDC, 0, 0);
        bitmapDC.SelectObject(static_cast<CBitmap*>(nullptr));
        return;
    }
    // The old size is kept before the layout overwrites it; otherwise the test below could not see
    // a change.
    const int previousWaveWidth = waveWidth;
    const int previousWaveHeight = waveHeight;
    clientWidth = width;
    clientHeight = height;
    // A client area of 400 by 300 gives a wave area of 330 by 287, with upperQuarter 71,
    // monoCentre 142 and lowerQuarter 213. The centres are multiples of the rounded quarter, so up
    // to three rows are left over at the bottom.
    waveWidth = width - 2 * kScaleWidth;
    waveHeight = height - kRulerHeight;
    upperQuarter = (height - kRulerHeight) / 4;
    monoCentre = 2 * upperQuarter;
    lowerQuarter = 3 * upperQuarter;
    if (doc) {
        ByteViewToPeakView(doc);
        ByteSelectionToPeakSelection(doc);
        SelectionToPixels(doc);
    }
    // The client size is the wave area's plus fixed margins, so comparing the wave area also
    // catches a change that affects the scale or ruler buffer.
    if (!buffersMade || waveWidth != previousWaveWidth || waveHeight != previousWaveHeight) {
        if (!MakeBuffers(dc))
            return;
    }
    DrawScales(dc, doc);
    DrawRuler(dc, doc);
    DrawWaveArea(dc, doc);
}

// Contexts are made once and kept, while bitmaps and column tables are remade for each new size.
// On failure buffersMade goes back to false, so the next paint tries again.
bool CEditorView::MakeBuffers(CDC* dc)
{
    if (!buffersMade) {
        waveDC.CreateCompatibleDC(dc);
        scaleDC.CreateCompatibleDC(dc);
        rulerDC.CreateCompatibleDC(dc);
        bitmapDC.CreateCompatibleDC(dc);
        buffersMade = true;
    }
    // A buffer that cannot be made although its size is sound means memory
    // ran out; a wave area of no size simply has no buffer.
    auto remake = [dc](CDC& bufferDC, CBitmap& bitmap, int width, int height) {
        // A bitmap cannot be deleted properly while it is selected into a context, so it is let go
        // first.
        bufferDC.SelectObject(static_cast<CBitmap*>(nullptr));
        bitmap.DeleteObject();
        if (width <= 0 || height <= 0)
            return true;
        if (!bitmap.CreateCompatibleBitmap(dc, width, height))
            return false;
        bufferDC.SelectObject(&bitmap);
        return true;
    };
    const bool made = remake(waveDC, waveBitmap, waveWidth, waveHeight)
        && remake(scaleDC, scaleBitmap, kScaleWidth, clientHeight)
        && remake(rulerDC, rulerBitmap, clientWidth, kRulerHeight);
    if (!made) {
        buffersMade = false;
        waveWidth = waveHeight = 0;
        ShowMessageBox("Insufficient memory to draw the waveform.  \nPlease close a file to free up resources.",
                       BoxInformation);
        return false;
    }
    // A client area narrower than both scales gives a negative width, which would become a huge
    // count as size_t. It counts as no columns instead.
    const size_t columns = size_t(waveWidth > 0 ? waveWidth : 0);
    for (int channel = 0; channel < 2; ++channel) {
        columnTop[channel].assign(columns, 0);
        columnBottom[channel].assign(columns, 0);
    }
    points.reserve(2 * columns + 4);
    return true;
}

// Draws with the font, text colour and background mode that DrawScales has selected into the
// buffer, so it must be called after those are set.
void CEditorView::DrawScaleLabels(const CEditorDoc* doc, bool lower)
{
    const ScaleLabels* labels = LabelsOf(doc);
    if (!labels)
        return;
    const int h = clientHeight;
    const int bottom = h - kRulerHeight;
    auto y = [&](Anchor anchor) {
        switch (anchor) {
        case Top: return 0;
        case Quarter: return upperQuarter;
        case Centre:
        case CentreBelow: return monoCentre;
        case LowerQuarter: return lowerQuarter;
        case Bottom: return bottom;
        }
        return 0;
    };
    const ScaleLabel* first = lower ? labels->lower : labels->upper;
    const int count = lower ? 2 : labels->upperCount;
    for (int i = 0; i < count; ++i)
        scaleDC.TextOut(first[i].x, y(first[i].anchor) + first[i].offset, first[i].text);
}

// One buffer serves both scales. It is finished and copied as the right one first, then its foot
// is cleared and it is completed as the left one; the order keeps the button frame off the left
// side.
void CEditorView::DrawScales(CDC* dc, const CEditorDoc* doc)
{
    const int w = clientWidth;
    const int h = clientHeight;
    scaleDC.FillRect({0, 0, kScaleWidth, h}, &stripBrush);
    // DrawRuler does not clear its buffer itself, so the scales must be drawn before the ruler or
    // the old times would remain under the new ones.
    rulerDC.FillRect({0, 0, w, kRulerHeight}, &stripBrush);
    CPen* oldPen = scaleDC.SelectObject(&gridPen);
    scaleDC.MoveTo(0, monoCentre);
    scaleDC.LineTo(kScaleWidth, monoCentre);
    scaleDC.SelectObject(&framePen);
    scaleDC.MoveTo(34, 0);
    scaleDC.LineTo(34, h);
    CFont* oldFont = scaleDC.SelectObject(&labelFont);
    scaleDC.SetBkMode(TRANSPARENT);
    scaleDC.SetTextColor(RGB(0, 0, 0));
    DrawScaleLabels(doc, false);
    // The right strip frames the three zoom buttons at its foot.
    scaleDC.MoveTo(0, 0);
    scaleDC.LineTo(0, h);
    // The frame hugs the buttons: row h - 86 is just above the top one, and strip column 10 falls
    // on client column w - 25, just left of them.
    scaleDC.MoveTo(11, h - 86);
    scaleDC.LineTo(35, h - 86);
    scaleDC.MoveTo(10, h - 85);
    scaleDC.LineTo(10, h);
    dc->BitBlt(w - kScaleWidth, 0, kScaleWidth, h, &scaleDC, 0, 0);

    // The right edge is exclusive, so the frame line in column 34 survives the clearing.
    scaleDC.FillRect({0, h - 87, 34, h}, &stripBrush);
    DrawScaleLabels(doc, true);
    scaleDC.SelectObject(oldFont);
    if (doc && doc->channels == 2) {
        bitmapDC.SelectObject(&leftLabel);
        scaleDC.BitBlt(6, upperQuarter - 29, 7, 59, &bitmapDC, 0, 0);
        bitmapDC.SelectObject(&rightLabel);
        scaleDC.BitBlt(6, lowerQuarter - 32, 7, 66, &bitmapDC, 0, 0);
        bitmapDC.SelectObject(static_cast<CBitmap*>(nullptr));
    }
    scaleDC.SelectObject(oldPen);
    dc->BitBlt(0, 0, kScaleWidth, h, &scaleDC, 0, 0);
}

// The ruler is copied twice. The first copy, still without text, covers the full width; the second
// puts the times under the wave area, with buffer column 0 landing at the scale's right edge.
void CEditorView::DrawRuler(CDC* dc, CEditorDoc* doc)
{
    CPen* oldPen = rulerDC.SelectObject(&framePen);
    rulerDC.MoveTo(0, 0);
    rulerDC.LineTo(clientWidth, 0);
    rulerDC.SelectObject(oldPen);
    dc->BitBlt(0, clientHeight - kRulerHeight, clientWidth, kRulerHeight, &rulerDC, 0, 0);
    CFont* oldFont = rulerDC.SelectObject(&labelFont);
    rulerDC.SetBkMode(TRANSPARENT);
    rulerDC.SetTextColor(RGB(0, 0, 0));
    if (doc)
        DrawTimeRuler(doc);
    rulerDC.SelectObject(oldFont);
    if (waveWidth > 0)
        dc->BitBlt(kScaleWidth, clientHeight - kRulerHeight, waveWidth, kRulerHeight, &rulerDC, 0, 0);
}

// Label positions count from the wave area's left edge, because DrawRuler shifts the buffer when
// it copies.
void CEditorView::DrawTimeRuler(CEditorDoc* doc)
{
    const int quarter = waveWidth / 4;
    // A quarter is taken before multiplying by 3, since three times a long view could overflow 32
    // bits. A view from 1000 with length 1003 gives the positions 1000, 1250, 1501 and 1750.
    const uint32_t lengthQuarter = doc->viewLength / 4;
    const uint32_t positions[4] = {doc->viewStart, doc->viewStart + lengthQuarter, doc->viewStart + doc->viewLength / 2,
                                   doc->viewStart + 3 * lengthQuarter};
    for (int i = 0; i < 4; ++i) {
        char text[64];
        FormatTimeText(positions[i], uint32_t(doc->bytesPerSecond), text);
        rulerDC.TextOut(i * quarter + 2, 0, text);
    }
}

void CEditorView::DrawWaveArea(CDC* dc, CEditorDoc* doc)
{
    if (waveWidth <= 0 || waveHeight <= 0)
        return; // no wave area: nothing to draw and no column to index
    waveDC.FillRect({0, 0, waveWidth, waveHeight}, &waveBrush);
    if (doc && doc->channels == 1) {
        DrawMonoWaveform(doc);
    } else if (doc && doc->channels == 2) {
        DrawStereoWaveform(doc);
    } else {
        if (doc)
            ShowMessageBox("Could not draw waveform - not stereo or mono", BoxInformation);
        DrawAfterAudio(doc);
    }
    dc->BitBlt(kScaleWidth, 0, waveWidth, waveHeight, &waveDC, 0, 0);
}
