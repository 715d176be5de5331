// The view's conversions between byte, peak and pixel positions.
#include "EditorView.h"

#include <algorithm>

#include "EditorDoc.h"
#include "ViewScale.h"

namespace {

uint32_t BlockAlign(const CEditorDoc* doc)
{
    return uint32_t(std::max<int16_t>(doc->blockAlign, 1));
}

// Peak offsets stay on whole peak blocks (two bytes per channel), so a read
// of the peak file never starts inside one.
uint32_t PeakAlign(const CEditorDoc* doc)
{
    return 2 * uint32_t(std::max<int16_t>(doc->channels, 1));
}

// The peak companions of a byte range, none without data.
void ToPeakRange(const CEditorDoc* doc, uint32_t start, uint32_t end, uint32_t* peakStart, uint32_t* peakEnd,
                 uint32_t* peakLength)
{
    *peakStart = ViewScale::ByteToPeak(start, doc->dataLength, doc->peakTotal, PeakAlign(doc));
    *peakEnd = std::max(ViewScale::ByteToPeak(end, doc->dataLength, doc->peakTotal, PeakAlign(doc)), *peakStart);
    *peakLength = *peakEnd - *peakStart;
}

// How wave-area pixels map to the offsets of one domain.
struct PixelScale {
    int width;
    uint32_t viewStart;
    uint32_t viewLength;
    uint32_t limit;
    uint32_t align;

    uint32_t Offset(int pixel) const
    {
        return ViewScale::PixelToOffset(pixel, width, viewStart, viewLength, limit, align);
    }
};

// The offsets under the selection's two pixels.
void ToOffsetRange(const CEditorDoc* doc, const PixelScale& scale, uint32_t* start, uint32_t* end, uint32_t* length)
{
    *start = scale.Offset(doc->selectionStartPixel);
    *end = std::max(scale.Offset(doc->selectionEndPixel), *start);
    *length = *end - *start;
}

} // namespace

void CEditorView::ByteViewToPeakView(CEditorDoc* doc) const
{
    ToPeakRange(doc, doc->viewStart, doc->viewEnd, &doc->peakViewStart, &doc->peakViewEnd, &doc->peakViewLength);
}

void CEditorView::ByteSelectionToPeakSelection(CEditorDoc* doc) const
{
    ToPeakRange(doc, doc->selectionStart, doc->selectionEnd, &doc->peakSelectionStart, &doc->peakSelectionEnd,
                &doc->peakSelectionLength);
}

void CEditorView::PixelsToByteSelection(CEditorDoc* doc) const
{
    const PixelScale scale{waveWidth, doc->viewStart, doc->viewLength, doc->dataLength, BlockAlign(doc)};
    ToOffsetRange(doc, scale, &doc->selectionStart, &doc->selectionEnd, &doc->selectionLength);
}

void CEditorView::PixelsToPeakSelection(CEditorDoc* doc) const
{
    const PixelScale scale{waveWidth, doc->peakViewStart, doc->peakViewLength, doc->peakTotal, PeakAlign(doc)};
    ToOffsetRange(doc, scale, &doc->peakSelectionStart, &doc->peakSelectionEnd, &doc->peakSelectionLength);
}

void CEditorView::SelectionToPixels(CEditorDoc* doc) const
{
    auto toPixel = [&](uint32_t position) {
        return int16_t(ViewScale::OffsetToPixel(position, doc->viewStart, doc->viewEnd, waveWidth));
    };
    doc->selectionStartPixel = toPixel(doc->selectionStart);
    doc->selectionEndPixel = toPixel(doc->selectionEnd);
    doc->previousStartPixel = doc->selectionStartPixel;
    doc->previousEndPixel = doc->selectionEndPixel;
}
