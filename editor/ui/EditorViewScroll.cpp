// The horizontal bar as a position control: a percentage of the data.
#include "EditorView.h"

#include <algorithm>

#include "EditorDoc.h"
#include "ViewScale.h"

using namespace platform;

namespace {

// Moves the visible byte range over the data, by steps or to a percentage, then shows the result
// on the horizontal bar. OnHScroll picks the move. The scroll helpers clamp against the old
// viewLength, so it is recomputed only afterwards, and the peak ranges and selection pixels are
// derived from the new byte range before the repaint.
constexpr int kSmallestPage = 3;

uint32_t Aligned(const CEditorDoc* doc, uint64_t value)
{
    return ViewScale::AlignDown(value, uint32_t(std::max<int16_t>(doc->blockAlign, 1)));
}

} // namespace

void CEditorView::ScrollLeft(CEditorDoc* doc, uint32_t step)
{
    if (doc->viewStart >= step) {
        doc->viewStart -= step;
        doc->viewEnd -= step;
    } else {
        doc->viewStart = 0;
        doc->viewEnd = std::min(doc->viewLength, doc->dataLength);
    }
}

void CEditorView::ScrollRight(CEditorDoc* doc, uint32_t step)
{
    // The sum is taken in 64 bits so that a view near the top of the 32-bit range cannot wrap and
    // look as if it still fits.
    if (uint64_t(doc->viewEnd) + step < doc->dataLength) {
        doc->viewStart += step;
        doc->viewEnd += step;
    } else {
        doc->viewEnd = doc->dataLength;
        doc->viewStart = doc->viewLength >= doc->dataLength ? 0 : doc->dataLength - doc->viewLength;
    }
}

void CEditorView::ScrollTo(CEditorDoc* doc, unsigned percent)
{
    // A start too close to the end is pulled back to keep the view's length: with 1000 bytes of
    // data and a 200-byte view, a start of 900 becomes 800 to 1000.
    doc->viewStart = Aligned(doc, ViewScale::Ratio(std::min(percent, 100u), doc->dataLength, 100));
    if (uint64_t(doc->viewStart) + doc->viewLength > doc->dataLength) {
        doc->viewStart = doc->viewLength >= doc->dataLength ? 0 : doc->dataLength - doc->viewLength;
        doc->viewEnd = doc->dataLength;
    } else {
        doc->viewEnd = doc->viewStart + doc->viewLength;
    }
}

void CEditorView::OnHScroll(unsigned code, unsigned position, CWnd*)
{
    CEditorDoc* doc = GetDocument();
    if (!doc)
        return;
    const uint32_t quarter = Aligned(doc, doc->viewLength / 4);
    switch (code) {
    case SB_LINELEFT: ScrollLeft(doc, quarter); break;
    case SB_LINERIGHT: ScrollRight(doc, quarter); break;
    case SB_PAGELEFT: ScrollLeft(doc, doc->viewLength); break;
    case SB_PAGERIGHT: ScrollRight(doc, doc->viewLength); break;
    case SB_THUMBTRACK: ScrollTo(doc, position); break;
    // Other codes change nothing, so they skip the recalculation and the repaint.
    default: return;
    }
    doc->viewLength = doc->viewEnd - doc->viewStart;
    ByteViewToPeakView(doc);
    ByteSelectionToPeakSelection(doc);
    SelectionToPixels(doc);
    UpdateScrollBar();
    Invalidate();
}

void CEditorView::OnVScroll(unsigned, unsigned, CWnd*) {}

void CEditorView::UpdateScrollBar()
{
    const CEditorDoc* doc = GetDocument();
    if (!doc)
        return;
    // The floor of 3 keeps the thumb from shrinking away when the view is a tiny share of the
    // data.
    const int page = std::max(ViewScale::Percent(doc->viewLength, doc->dataLength), kSmallestPage);
    scrollPosition = int16_t(ViewScale::Percent(doc->viewStart, doc->dataLength));
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = 100;
    info.nPage = unsigned(page);
    SetScrollInfo(SB_HORZ, info, true);
    SetScrollPos(SB_HORZ, scrollPosition, true);
}
