// The highlighted section as the mouse changes it: only the columns that
// changed are inverted in the wave buffer, which then goes to the screen.
#include "EditorView.h"

#include <algorithm>
#include <cstdlib>

#include "EditorApp.h"
#include "EditorDoc.h"
#include "Generic.h"
#include "MainFrm.h"
#include "platform/ClientDC.h"

using namespace platform;

namespace {

// Updates the painted selection in place and reports it in the lower tool bar. Inverting a column
// twice restores it, so erasing and painting are the same operation. This works only while the
// previous pixels and cursorShown describe what the buffer really holds. RedrawSelection inverts
// the difference, records the new pixels as the previous ones, and then copies the buffer to the
// screen.
constexpr int kScaleWidth = 35;

CMyToolBarLower* LowerToolBar()
{
    CEditorApp* app = AfxGetApp();
    return app && app->mainFrame ? &app->mainFrame->LowerToolBar() : nullptr;
}

} // namespace

void CEditorView::InvertColumns(int x, int count)
{
    if (count > 0)
        waveDC.PatBlt(x, 0, count, waveHeight, DSTINVERT);
}

// Takes the painted cursor line or band of the previous pixels away.
void CEditorView::EraseSelectionMark(const CEditorDoc* doc)
{
    // The cursor is one column wide although its two pixels are equal, so cursorShown has to tell
    // it apart from an empty band.
    if (doc->cursorShown)
        InvertColumns(doc->previousStartPixel, 1);
    else if (doc->previousStartPixel != doc->previousEndPixel)
        InvertColumns(doc->previousStartPixel, doc->previousEndPixel - doc->previousStartPixel);
}

void CEditorView::RedrawSelection()
{
    CEditorDoc* doc = GetDocument();
    if (!doc)
        return;
    const int start = doc->selectionStartPixel;
    const int end = doc->selectionEndPixel;
    const int previousStart = doc->previousStartPixel;
    const int previousEnd = doc->previousEndPixel;
    if (start != previousStart || end != previousEnd) {
        if (doc->replaceBand) {
            EraseSelectionMark(doc);
            InvertColumns(start, end - start);
            doc->replaceBand = doc->cursorShown = 0;
        } else if (doc->dragInProgress) {
            // The cursor line is not part of the band, so it is inverted away before the edges are
            // compared.
            if (doc->cursorShown) {
                InvertColumns(previousStart, 1);
                doc->cursorShown = 0;
            }
            // Inverting the moves of both edges turns the old band into the
            // new one, however the drag went across the anchor.
            InvertColumns(std::min(start, previousStart), std::abs(start - previousStart));
            // If a band of 100 to 200 becomes 60 to 100, the start inverts 60 to 99 and the end
            // 100 to 199, which paints the new band and removes the old.
            InvertColumns(std::min(end, previousEnd), std::abs(end - previousEnd));
        } else {
            EraseSelectionMark(doc);
            InvertColumns(start, 1);
            doc->cursorShown = 1;
        }
    }
    // The next call erases by these values, so they are stored after the inversions have used the
    // old ones.
    doc->previousStartPixel = doc->selectionStartPixel;
    doc->previousEndPixel = doc->selectionEndPixel;
    ShowWaveBuffer();
    if (focus) {
        UpdateTimeFields();
        if (CMyToolBarLower* bar = LowerToolBar())
            bar->SetProjectSlider();
    }
}

void CEditorView::ShowWaveBuffer()
{
    if (!buffersMade || waveWidth <= 0 || waveHeight <= 0)
        return;
    CClientDC dc(this);
    dc.BitBlt(kScaleWidth, 0, waveWidth, waveHeight, &waveDC, 0, 0);
}

void CEditorView::UpdateTimeFields()
{
    CEditorDoc* doc = GetDocument();
    CMyToolBarLower* bar = LowerToolBar();
    if (!doc || !bar)
        return;
    // A negative rate becomes 0 here, since the cast alone would turn it into a huge unsigned
    // number.
    const auto rate = uint32_t(std::max(doc->bytesPerSecond, 0));
    char text[64];
    FormatTimeText(doc->selectionStart, rate, text);
    bar->SetStartTime(text);
    FormatTimeText(doc->selectionEnd, rate, text);
    bar->SetEndTime(text);
    // Without a selected range the length field shows the whole data: 1000 to 5000 gives 4000, but
    // 1000 to 1000 gives dataLength.
    const uint32_t length = doc->selectionEnd > doc->selectionStart ? doc->selectionEnd - doc->selectionStart
                                                                     : doc->dataLength;
    FormatTimeText(length, rate, text);
    bar->SetLengthTime(text);
}
