// Zoom In, Zoom Out and Full View of the view; each repaints on the next paint.
#include "EditorView.h"

#include <algorithm>

#include "EditorDoc.h"

namespace {

// The view never zooms in below this many bytes.
constexpr uint32_t kSmallestView = 8;

uint32_t BlockAlign(const CEditorDoc* doc)
{
    return uint32_t(std::max<int16_t>(doc->blockAlign, 1));
}

uint32_t Aligned(const CEditorDoc* doc, uint64_t value)
{
    const auto clamped = uint32_t(std::min<uint64_t>(value, UINT32_MAX));
    return clamped - clamped % BlockAlign(doc);
}

// An empty selection at `cursor` in view: a view half as long around it,
// kept inside the data. Half of a quarter that rounds down to nothing would
// leave no view at all: the view then keeps a frame on each side.
void ZoomAroundCursor(CEditorDoc* doc, uint32_t cursor)
{
    const uint32_t q = std::max(Aligned(doc, doc->viewLength / 4), BlockAlign(doc));
    uint64_t end = 0;
    if (q > cursor) {
        doc->viewStart = 0;
        end = uint64_t(cursor) + q + (q - cursor);
    } else {
        doc->viewStart = cursor - q;
        end = uint64_t(cursor) + q;
    }
    if (end > doc->dataLength) {
        const uint64_t excess = end - doc->dataLength;
        doc->viewStart = Aligned(doc, doc->viewStart > excess ? doc->viewStart - excess : 0);
        end = doc->dataLength;
    }
    doc->viewEnd = uint32_t(end);
}

} // namespace

void CEditorView::ZoomIn()
{
    CEditorDoc* doc = GetDocument();
    if (!doc || doc->viewLength <= kSmallestView)
        return;
    const uint32_t start = doc->selectionStart;
    const uint32_t end = doc->selectionEnd;
    if (start != end) {
        const bool startInside = doc->viewStart < start && start < doc->viewEnd;
        const bool endInside = doc->viewStart < end && end < doc->viewEnd;
        if (startInside || endInside) {
            doc->viewStart = start;
            doc->viewEnd = end;
            doc->peakViewStart = doc->peakSelectionStart;
            doc->peakViewEnd = doc->peakSelectionEnd;
            doc->peakViewLength = doc->peakViewEnd - doc->peakViewStart;
            doc->selectionStartPixel = doc->previousStartPixel = 0;
            doc->selectionEndPixel = doc->previousEndPixel = int16_t(waveWidth);
        } else if (start <= doc->viewStart && end >= doc->viewEnd) {
            const uint32_t q = Aligned(doc, doc->viewLength / 4);
            doc->viewStart = Aligned(doc, uint64_t(doc->viewStart) + q);
            doc->viewEnd = Aligned(doc, doc->viewEnd - q);
        }
    } else if (doc->viewStart <= start && start <= doc->viewEnd) {
        ZoomAroundCursor(doc, start);
    }
    doc->viewLength = doc->viewEnd - doc->viewStart;
    Invalidate();
}

void CEditorView::ZoomOut()
{
    CEditorDoc* doc = GetDocument();
    if (!doc)
        return;
    const uint32_t align = BlockAlign(doc);
    uint32_t grow = doc->viewLength / align;
    if (grow <= align)
        grow = 2 * align;
    doc->viewStart = Aligned(doc, doc->viewStart > grow ? doc->viewStart - grow : 0);
    doc->viewEnd = Aligned(doc, std::min<uint64_t>(uint64_t(doc->viewEnd) + grow, doc->dataLength));
    doc->viewLength = doc->viewEnd - doc->viewStart;
    ByteViewToPeakView(doc);
    ByteSelectionToPeakSelection(doc);
    SelectionToPixels(doc);
    Invalidate();
}

void CEditorView::FullView()
{
    CEditorDoc* doc = GetDocument();
    if (!doc)
        return;
    doc->viewStart = 0;
    doc->viewEnd = doc->viewLength = doc->dataLength;
    doc->peakViewStart = 0;
    doc->peakViewEnd = doc->peakViewLength = doc->peakTotal;
    SelectionToPixels(doc);
    Invalidate();
}
