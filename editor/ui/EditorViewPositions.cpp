// The view's conversions between byte, peak and pixel positions.
#include "EditorView.h"

#include <algorithm>

#include "EditorApp.h"
#include "EditorDoc.h"

namespace {

uint32_t AlignDown(uint32_t value, uint32_t align)
{
    return align > 0 ? value - value % align : value;
}

// A byte position's peak companion, down to a whole peak block (two bytes
// per channel) so a peak read never starts inside one.
uint32_t ToPeak(const CEditorDoc* doc, uint32_t position)
{
    const float ratio = float(position) / float(doc->dataLength);
    const auto peak = uint32_t(ratio * float(doc->peakTotal));
    return std::min(AlignDown(peak, 2 * uint32_t(std::max<int16_t>(doc->channels, 1))), doc->peakTotal);
}

// The peak companions of a byte range, none without data.
void ToPeakRange(const CEditorDoc* doc, uint32_t start, uint32_t end, uint32_t* peakStart, uint32_t* peakEnd,
                 uint32_t* peakLength)
{
    if (doc->dataLength == 0) {
        *peakStart = *peakEnd = *peakLength = 0;
        return;
    }
    *peakStart = ToPeak(doc, start);
    *peakEnd = std::max(ToPeak(doc, end), *peakStart);
    *peakLength = *peakEnd - *peakStart;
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

void CEditorView::SelectionToPixels(CEditorDoc* doc) const
{
    auto toPixel = [&](uint32_t position) -> int {
        if (position < doc->viewStart)
            return -1;
        if (position > doc->viewEnd)
            return waveWidth + 1;
        if (doc->viewLength == 0)
            return 0;
        const int pixel = int(float(position - doc->viewStart) / float(doc->viewLength) * float(waveWidth));
        return std::clamp(pixel, 0, std::max(waveWidth, 0));
    };
    doc->selectionStartPixel = int16_t(toPixel(doc->selectionStart));
    doc->selectionEndPixel = int16_t(toPixel(doc->selectionEnd));
    doc->previousStartPixel = doc->selectionStartPixel;
    doc->previousEndPixel = doc->selectionEndPixel;
}
