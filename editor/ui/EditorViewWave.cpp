// The view's wave area: the audio in one of four modes, then grid, markers
// and the highlighted section.
#include "EditorView.h"

#include <algorithm>
#include <cstring>

#include "EditorDoc.h"
#include "Generic.h"

using namespace platform;

namespace {

// Bytes of the view below which each mode applies (16-bit; 8-bit halves the
// first two).
constexpr uint32_t kPointsBelow16 = 128;
constexpr uint32_t kLineBelow16 = 2048;
constexpr uint32_t kSampleEnvelopeBelow = 70000;

// The cast cuts towards zero, so 12.9 gives 12 and -0.5 gives 0.
int Trunc(double value)
{
    return int(value);
}

// Bytes the document can be read at: its data length, and never past what
// is mapped.
uint32_t ReadableBytes(const CEditorDoc* doc)
{
    if (!doc->workFile.pcmView)
        return 0;
    // The smaller of the two limits keeps reads inside the mapping even if dataLength claims more.
    return std::min(doc->dataLength, doc->workFile.pcmSize);
}

// Where the outline leaves column x towards a neighbouring column's edge at
// y `neighbour`: halfway, the rest of the step belongs to the neighbour.
void ReachHalfway(int edge, int neighbour, int& low, int& high)
{
    // Two neighbours meet without a gap: from 10 towards 13 the reach is 11, and from 13 towards
    // 10 it is 12. Integer division rounds both steps towards their own column.
    const int reach = edge + (neighbour - edge) / 2;
    low = std::min(low, reach);
    high = std::max(high, reach);
}

// The outline's span in column x along one edge (tops or bottoms).
void EdgeSpan(const std::vector<int>& edge, int x, int last, int& low, int& high)
{
    // The span starts as the column's own y, which is what remains where there is no neighbour, as
    // with a single column.
    low = high = edge[size_t(x)];
    if (x > 0)
        ReachHalfway(edge[size_t(x)], edge[size_t(x - 1)], low, high);
    if (x < last)
        ReachHalfway(edge[size_t(x)], edge[size_t(x + 1)], low, high);
}

} // namespace

CEditorView::Mode CEditorView::DrawingMode(const CEditorDoc* doc)
{
    // The limits count bytes of the view over both channels, not frames. An 8-bit view of 100
    // bytes is past its points limit of 64 and is drawn as a line, while a 16-bit view of 100
    // bytes still shows points. The sample envelope's limit is the same for both depths.
    const uint32_t divisor = doc->bitsPerSample == 8 ? 2 : 1;
    if (doc->viewLength < kPointsBelow16 / divisor)
        return Mode::Points;
    if (doc->viewLength < kLineBelow16 / divisor)
        return Mode::Line;
    if (doc->viewLength < kSampleEnvelopeBelow)
        return Mode::SampleEnvelope;
    return Mode::PeakEnvelope;
}

int CEditorView::DrawMonoWaveform(CEditorDoc* doc)
{
    // The centre also serves as the scale, so a full-scale sample reaches about the edge of the
    // wave area.
    const int centre = Trunc(waveHeight * 0.5);
    DrawAudio(doc, 1, &centre, centre);
    DrawAfterAudio(doc);
    return 1;
}

int CEditorView::DrawStereoWaveform(CEditorDoc* doc)
{
    // Each channel gets half the height, with its centre in the middle and a quarter of the height
    // as scale. A height of 101 gives 50, then 25, so the centres are 25 and 75.
    const int upper = Trunc(Trunc(waveHeight * 0.5) * 0.5);
    const int centres[2] = {upper, 3 * upper};
    DrawAudio(doc, 2, centres, upper);
    CPen* oldPen = waveDC.SelectObject(&separatorPen);
    waveDC.MoveTo(-1, Trunc(waveHeight * 0.5));
    waveDC.LineTo(waveWidth, Trunc(waveHeight * 0.5));
    waveDC.SelectObject(oldPen);
    DrawAfterAudio(doc);
    return 1;
}

// 8-bit samples are unsigned with silence at 128, 16-bit ones signed around 0. Larger values give
// a smaller y, as y grows downwards: with centre and scale 100, an 8-bit 192 is half scale and
// lands at 50. The caller must make sure that the whole frame at position is readable.
int CEditorView::SampleY(const CEditorDoc* doc, uint32_t position, int channel, int centre, int scale) const
{
    const uint8_t* data = doc->workFile.pcmView;
    if (doc->bitsPerSample == 8) {
        const int value = int(data[position + uint32_t(channel)]) - 128;
        return Trunc(centre - value / 128.0 * scale);
    }
    int16_t value = 0;
    // The bytes are copied because position need not be aligned for a 16-bit read through a
    // pointer.
    std::memcpy(&value, data + position + 2 * uint32_t(channel), sizeof value);
    return Trunc(centre - value / 32767.0 * scale);
}

void CEditorView::DrawAudio(CEditorDoc* doc, int channelCount, const int* centres, int scale)
{
    // The drawing methods divide by viewLength and advance by blockAlign, so zero in either would
    // break the scale or keep a loop from moving on. Grid, markers and selection are still painted
    // after this return.
    if (doc->dataLength == 0 || doc->viewLength == 0 || doc->blockAlign <= 0)
        return;
    const Mode mode = DrawingMode(doc);
    // A long view reads only the peak file; the others read samples.
    if (mode != Mode::PeakEnvelope && ReadableBytes(doc) == 0)
        return;
    switch (mode) {
    case Mode::Points: DrawSamples(doc, channelCount, centres, scale, true); break;
    case Mode::Line: DrawSampleLine(doc, channelCount, centres, scale); break;
    case Mode::SampleEnvelope: DrawSampleEnvelope(doc, channelCount, centres, scale); break;
    case Mode::PeakEnvelope: DrawPeakEnvelope(doc, channelCount, centres, scale); break;
    }
}

void CEditorView::DrawSamples(const CEditorDoc* doc, int channelCount, const int* centres, int scale, bool)
{
    const uint32_t step = uint32_t(doc->blockAlign);
    const uint32_t end = std::min(doc->viewEnd, ReadableBytes(doc));
    // Adding one step to the length leaves a gap before the first sample and after the last. With
    // 8 frames of 4 bytes and a width of 900, dx is 3600 / 36 = 100, so the samples stand at 100
    // to 800 between the anchors at 0 and 900.
    const int dx = Trunc(double(waveWidth) * step / (double(doc->viewLength) + step));
    CPen* oldPen = waveDC.SelectObject(&samplePen);
    // The lower channel first, so the upper one's squares lie on top.
    for (int channel = channelCount - 1; channel >= 0; --channel) {
        points.clear();
        points.push_back({0, centres[channel]});
        // The first test keeps the unsigned subtraction from wrapping, and the second drops a
        // partial frame at the end.
        for (uint32_t position = doc->viewStart; position < end && end - position >= step; position += step)
            points.push_back({points.back().x + dx, SampleY(doc, position, channel, centres[channel], scale)});
        points.push_back({waveWidth, centres[channel]});
        waveDC.Polyline(points.data(), int(points.size()));
        CBrush* oldBrush = waveDC.SelectObject(&squareBrush);
        // The first and last points are anchors on the centre line, not samples, so they get no
        // square.
        for (size_t i = 1; i + 1 < points.size(); ++i)
            waveDC.Rectangle(points[i].x - 4, points[i].y - 4, points[i].x + 4, points[i].y + 4);
        waveDC.SelectObject(oldBrush);
    }
    waveDC.SelectObject(oldPen);
}

void CEditorView::DrawSampleLine(const CEditorDoc* doc, int channelCount, const int* centres, int scale)
{
    const uint32_t step = uint32_t(doc->blockAlign);
    const uint32_t readable = ReadableBytes(doc);
    // The view's end and the readable end are kept apart, because the extra frame after the loop
    // may lie past the view but not past the readable data.
    const uint32_t end = std::min(doc->viewEnd, readable);
    const double perByte = double(waveWidth) / doc->viewLength;
    CPen* oldPen = waveDC.SelectObject(&samplePen);
    for (int channel = channelCount - 1; channel >= 0; --channel) {
        points.clear();
        uint32_t position = doc->viewStart;
        for (; position < end && end - position >= step; position += step)
            points.push_back(
                {Trunc(perByte * (position - doc->viewStart)), SampleY(doc, position, channel, centres[channel], scale)});
        // One frame past the view, so the line reaches the right edge.
        if (position < readable && readable - position >= step)
            points.push_back(
                {Trunc(perByte * (position - doc->viewStart)), SampleY(doc, position, channel, centres[channel], scale)});
        waveDC.Polyline(points.data(), int(points.size()));
        CBrush* oldBrush = waveDC.SelectObject(&squareBrush);
        for (const Point& point : points)
            waveDC.Rectangle(point.x - 2, point.y - 2, point.x + 2, point.y + 2);
        waveDC.SelectObject(oldBrush);
    }
    waveDC.SelectObject(oldPen);
}

// Columns start at the centre line and can only widen from there, so a column whose samples all
// lie above the centre still reaches down to it, and a column without samples stays a flat line.
void CEditorView::ResetColumns(int channelCount, const int* centres)
{
    for (int channel = 0; channel < channelCount; ++channel) {
        std::fill(columnTop[channel].begin(), columnTop[channel].end(), centres[channel]);
        std::fill(columnBottom[channel].begin(), columnBottom[channel].end(), centres[channel]);
    }
}

// The top takes the smaller y and the bottom the larger. There is no range check here: x must
// already be a valid column.
void CEditorView::WidenColumn(int channel, int x, int top, int bottom)
{
    int& columnTopY = columnTop[channel][size_t(x)];
    int& columnBottomY = columnBottom[channel][size_t(x)];
    columnTopY = std::min(columnTopY, top);
    columnBottomY = std::max(columnBottomY, bottom);
}

void CEditorView::DrawSampleEnvelope(const CEditorDoc* doc, int channelCount, const int* centres, int scale)
{
    const uint32_t align = uint32_t(doc->blockAlign);
    const uint32_t perColumn = doc->bitsPerSample == 8 ? 16 : 32;
    // The stride aims at about perColumn reads for a column, rounded down to whole frames but at
    // least one frame. For 16-bit stereo, 64000 bytes over 200 columns give 320 bytes a column,
    // 320 / 32 = 10, and so a stride of 8. Samples between the strides are skipped.
    uint32_t step = uint32_t(double(doc->viewLength) / waveWidth / perColumn);
    step = std::max(step - step % align, align);
    const uint32_t end = std::min(doc->viewEnd, ReadableBytes(doc));
    const double perByte = double(waveWidth) / doc->viewLength;
    ResetColumns(channelCount, centres);
    int last = -1;
    for (uint32_t position = doc->viewStart; position < end && end - position >= align; position += step) {
        const int x = Trunc(perByte * (position - doc->viewStart));
        if (x < 0 || x >= waveWidth)
            break;
        for (int channel = 0; channel < channelCount; ++channel) {
            const int y = SampleY(doc, position, channel, centres[channel], scale);
            WidenColumn(channel, x, y, y);
        }
        last = x;
        // Leaving before the increment keeps position from wrapping when end lies near the top of
        // the 32-bit range.
        if (end - position <= step)
            break;
    }
    DrawEnvelopeColumns(channelCount, last);
}

void CEditorView::DrawPeakEnvelope(const CEditorDoc* doc, int channelCount, const int* centres, int scale)
{
    const auto* peaks = reinterpret_cast<const uint8_t*>(doc->workFile.peakView);
    // Without peak data this mode draws no waveform and does not fall back to the samples.
    if (!peaks || doc->peakViewLength == 0)
        return;
    // Every read stays inside whole blocks of the peak data.
    const uint32_t block = 2 * uint32_t(channelCount);
    const uint32_t total = std::min(doc->peakTotal, doc->workFile.peakSize);
    const uint32_t end = std::min(doc->peakViewEnd, total);
    // About 64 reads are made for a column, on whole blocks. With stereo blocks of 4 bytes,
    // 1000000 peak bytes over 1000 columns give 1000 / 64 = 15, rounded down to 12, so one block
    // in three is read.
    uint32_t step = uint32_t(double(doc->peakViewLength) / waveWidth / 64);
    step = std::max(step - step % block, block);
    // Rounding down may start the walk before the view: a peakViewStart of 10 with blocks of 4
    // starts at 8.
    const uint32_t first = doc->peakViewStart - doc->peakViewStart % block;
    const double perByte = double(waveWidth) / doc->peakViewLength;
    ResetColumns(channelCount, centres);
    // The highest maximum and magnitude of a column give its top and bottom,
    // so each column converts to pixels once, however many blocks it holds.
    uint8_t highest[2] = {};
    // Two entries are enough because the callers pass one or two channels. In a block each channel
    // has its maximum first and its magnitude below the centre second.
    uint8_t deepest[2] = {};
    // Clearing the extremes here matters, as a loud column would otherwise carry over into the
    // quieter ones after it. A value of 128 stands for full scale, so 64 with a scale of 100
    // reaches 50 pixels from the centre.
    auto closeColumn = [&](int x) {
        for (int channel = 0; channel < channelCount; ++channel) {
            WidenColumn(channel, x, Trunc(centres[channel] - highest[channel] / 128.0 * scale),
                        Trunc(centres[channel] + deepest[channel] / 128.0 * scale));
            highest[channel] = deepest[channel] = 0;
        }
    };
    int last = -1;
    for (uint32_t position = first; position < end && total - position >= block; position += step) {
        // A block that begins before the view goes to column 0, since the unsigned difference
        // would wrap to a huge number.
        const int x = position < doc->peakViewStart ? 0 : Trunc(perByte * (position - doc->peakViewStart));
        if (x >= waveWidth)
            break;
        // A column is closed when the walk enters another one; -1 means that no column has been
        // read yet.
        if (x != last && last >= 0)
            closeColumn(last);
        // An hour's peak file is read a few bytes every page; asking for the
        // bytes ahead keeps the walk from waiting on memory at each page.
        if (total - position > 16 * step)
            __builtin_prefetch(peaks + position + 16 * step);
        for (int channel = 0; channel < channelCount; ++channel) {
            highest[channel] = std::max(highest[channel], peaks[position + 2 * uint32_t(channel)]);
            deepest[channel] = std::max(deepest[channel], peaks[position + 2 * uint32_t(channel) + 1]);
        }
        last = x;
        if (end - position <= step)
            break;
    }
    // The loop closes a column only on reaching the next, so the last one is still open here.
    if (last >= 0)
        closeColumn(last);
    DrawEnvelopeColumns(channelCount, last);
}

// The envelope is painted as the polygon through the column tops and back
// along the bottoms would be, outline and inside, but column by column: a
// jagged polygon of thousands of points is far slower to fill.
void CEditorView::DrawEnvelopeColumns(int channelCount, int lastColumn)
{
    // A lastColumn of -1 means that nothing was read. Columns after lastColumn are left unpainted,
    // so data that ends early does not draw a flat line to the right edge.
    if (lastColumn < 0 || !envelopeBrush.IsValid() || !envelopePen.IsValid())
        return;
    const ColorRef body = envelopeBrush.color;
    const ColorRef outline = envelopePen.color;
    for (int channel = 0; channel < channelCount; ++channel) {
        const std::vector<int>& tops = columnTop[channel];
        const std::vector<int>& bottoms = columnBottom[channel];
        for (int x = 0; x <= lastColumn; ++x) {
            int topLow = 0, topHigh = 0, bottomLow = 0, bottomHigh = 0;
            // Both spans must be known before painting, as their distance decides whether any
            // inside is left between the two edges.
            EdgeSpan(tops, x, lastColumn, topLow, topHigh);
            EdgeSpan(bottoms, x, lastColumn, bottomLow, bottomHigh);
            // The first and last columns carry the polygon's closing edges.
            if (x == 0 || x == lastColumn || topHigh + 1 >= bottomLow) {
                // Rectangles exclude their right and bottom edges, hence the + 1. With tops 10 to
                // 12 and bottoms 13 to 20 no row is left for the body and 10 to 20 is filled as
                // outline; bottoms from 14 would leave row 13 for it.
                waveDC.FillSolidRect({x, std::min(topLow, bottomLow), x + 1, std::max(topHigh, bottomHigh) + 1},
                                     outline);
                continue;
            }
            waveDC.FillSolidRect({x, topLow, x + 1, topHigh + 1}, outline);
            waveDC.FillSolidRect({x, topHigh + 1, x + 1, bottomLow}, body);
            waveDC.FillSolidRect({x, bottomLow, x + 1, bottomHigh + 1}, outline);
        }
    }
}

// The order matters: the selection comes last because it inverts whatever is already there, grid
// and markers included. Later redraws rely on that when they invert the same columns back.
void CEditorView::DrawAfterAudio(CEditorDoc* doc)
{
    // The quarter is cut to whole pixels before it is multiplied, so a width of 803 puts the lines
    // at 200, 400 and 600.
    const int quarter = Trunc(waveWidth * 0.25);
    CPen* oldPen = waveDC.SelectObject(&gridPen);
    waveDC.SetBkMode(TRANSPARENT);
    for (int i = 1; i <= 3; ++i) {
        waveDC.MoveTo(i * quarter, 0);
        waveDC.LineTo(i * quarter, waveHeight);
    }
    waveDC.SetBkMode(OPAQUE);
    waveDC.SelectObject(oldPen);
    if (!doc)
        return;
    DrawMarkers(doc);
    DrawSelection(doc);
}

int CEditorView::DrawMarkers(CEditorDoc* doc)
{
    // DrawMarker selects its own pens and leaves the last one in place, so the old pen and brush
    // are kept here and put back after both markers.
    CPen* oldPen = waveDC.SelectObject(&markerFlagPen);
    CBrush* oldBrush = waveDC.SelectObject(&markerBrush);
    waveDC.SetBkMode(TRANSPARENT);
    DrawMarker(doc->beginMarker, doc, true);
    DrawMarker(doc->endMarker, doc, false);
    waveDC.SelectObject(oldBrush);
    waveDC.SelectObject(oldPen);
    waveDC.SetBkMode(OPAQUE);
    return 1;
}

void CEditorView::DrawMarker(uint32_t marker, const CEditorDoc* doc, bool begin)
{
    // Both ends of the view count as inside, so a marker exactly at the end of the data is still
    // drawn.
    if (marker == MARKER_NOT_SET || marker < doc->viewStart || marker > doc->viewEnd)
        return;
    int x = 0;
    if (doc->viewLength == 0)
        ReportError("EditorView", __LINE__, "Divide By Zero Violation");
    else
        x = Trunc(double(marker - doc->viewStart) / doc->viewLength * waveWidth);
    const int H = waveHeight;
    waveDC.SelectObject(&markerFlagPen);
    if (begin)
        waveDC.Rectangle(x, 0, x + 6, 4);
    else
        waveDC.Rectangle(x, H, x - 6, H - 4);
    waveDC.SelectObject(&markerLinePen);
    // The line is three columns thick and grows to the right for the begin marker and to the left
    // for the end marker, as the flags do, so both point into the section between them.
    const int direction = begin ? 1 : -1;
    for (int i = 0; i < 3; ++i) {
        waveDC.MoveTo(x + direction * i, 0);
        waveDC.LineTo(x + direction * i, H);
    }
}

void CEditorView::DrawSelection(CEditorDoc* doc)
{
    // The buffer has just been painted afresh and holds no cursor line, so the flag is cleared
    // even if the selection turns out to be out of view.
    doc->cursorShown = 0;
    const bool startInView = doc->selectionStart >= doc->viewStart && doc->selectionStart <= doc->viewEnd;
    const bool endInView = doc->selectionEnd >= doc->viewStart && doc->selectionEnd <= doc->viewEnd;
    // With both ends outside, the selection may still span the entire view, which the two tests
    // above would miss.
    const bool covers = doc->selectionStart < doc->viewStart && doc->selectionEnd > doc->viewEnd;
    if (!startInView && !endInView && !covers)
        return;
    const int start = doc->selectionStartPixel;
    const int end = doc->selectionEndPixel;
    if (start == end) {
        waveDC.PatBlt(start, 0, 1, waveHeight, DSTINVERT);
        // RedrawSelection reads this flag to know that a single column has to be inverted back.
        doc->cursorShown = 1;
        return;
    }
    waveDC.PatBlt(std::min(start, end), 0, std::abs(end - start), waveHeight, DSTINVERT);
}
