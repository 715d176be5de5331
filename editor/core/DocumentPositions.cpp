/*
 * Keeps selection, view and markers consistent when the audio under them is cut, extended,
 * replaced or restored. Each change is made in the byte domain and the peak domain together, but
 * decisions about markers look at the byte position alone. Removal and insertion shift markers by
 * the edited lengths, replacement scales them, and clamping brings positions back inside the data
 * and recomputes the selection and view lengths. Clamping uses the lengths passed to it and does
 * not store them.
 */
#include "DocumentPositions.h"

#include <algorithm>

namespace {

// Points at a byte marker and its peak companion inside the document's positions, so copies passed
// by value still change the document. Forward and Back do not check for an unset marker or for
// wrapping; callers test first.
struct Marker {
    uint32_t* at;
    uint32_t* peak;

    bool IsSet() const { return *at != MARKER_NOT_SET; }
    void Clear() { *at = MARKER_NOT_SET; *peak = MARKER_NOT_SET; }
    void Forward(uint32_t bytes, uint32_t peakBytes) { *at += bytes; *peak += peakBytes; }
    void Back(uint32_t bytes, uint32_t peakBytes) { *at -= bytes; *peak -= peakBytes; }
};

// Clamps first and rounds second, so the result is a whole multiple even when the limit is not:
// position 1003 with limit 1001 and align 4 gives 1000. An align of 0 or 1 leaves the clamped
// value as it is.
uint32_t AlignedIn(uint32_t position, uint32_t limit, uint32_t align)
{
    const uint32_t clamped = std::min(position, limit);
    return align > 1 ? clamped - clamped % align : clamped;
}

// The marker arithmetic of a removal of [first, last): a marker inside the
// range goes, one after it moves back by the range's length; a begin marker
// inside the range takes the end marker's new place when that one lies after.
void AfterRemoval(Marker begin, Marker end, uint32_t first, uint32_t last, uint32_t peakFirst, uint32_t peakLast)
{
    const uint32_t d = last - first;
    const uint32_t pd = peakLast - peakFirst;
    // Both bounds count as inside, so a marker exactly at last is treated as inside and not as
    // after.
    const auto inside = [&](const Marker& m) { return first <= *m.at && *m.at <= last; };
    const auto after = [&](const Marker& m) { return *m.at > last; };
    if (!begin.IsSet()) {
        if (!end.IsSet() || *end.at < first)
            return;
        if (inside(end))
            end.Clear();
        else
            end.Back(d, pd);
        return;
    }
    // The end marker moves here without a test of its own place, so this relies on a set end
    // marker not lying before the begin marker.
    if (after(begin)) {
        begin.Back(d, pd);
        if (end.IsSet())
            end.Back(d, pd);
        return;
    }
    if (*begin.at < first) {
        if (end.IsSet() && after(end))
            end.Back(d, pd);
        else if (end.IsSet() && inside(end))
            end.Clear();
        return;
    }
    // The begin marker is inside the removed range.
    if (!end.IsSet() || !after(end)) {
        begin.Clear();
        end.Clear();
        return;
    }
    if (*begin.at == first && last == *end.at - d) {
        end.Back(d, pd);
        return;
    }
    *begin.at = *end.at - d;
    *begin.peak = *end.peak - pd;
    // Cleared last, since the begin marker has just been computed from it. Removing [100, 200)
    // with begin at 150 and end at 350 leaves begin at 250 and no end marker.
    end.Clear();
}

} // namespace

void DocumentPositions::AdjustMarkers(int kind, uint32_t first, uint32_t last, uint32_t peakFirst, uint32_t peakLast)
{
    Marker begin{&beginMarker, &peakBeginMarker};
    Marker end{&endMarker, &peakEndMarker};
    if (kind == MARKERS_AFTER_REMOVAL) {
        AfterRemoval(begin, end, first, last, peakFirst, peakLast);
        return;
    }
    // An unknown kind changes nothing.
    if (kind != MARKERS_AFTER_INSERTION)
        return;
    for (Marker marker : {begin, end}) {
        // The comparison is strict, so a marker right at the insertion point stays in front of the
        // new data. Inserting 50 bytes at 100 leaves a marker at 100 and moves one at 120 to 170.
        if (marker.IsSet() && first < *marker.at)
            marker.Forward(last - first, peakLast - peakFirst);
    }
}

void DocumentPositions::ClampToData(uint32_t length, uint32_t peakLength, uint32_t blockAlign, uint32_t peakAlign)
{
    for (uint32_t* position : {&selectionStart, &selectionEnd, &viewStart, &viewEnd})
        *position = AlignedIn(*position, length, blockAlign);
    for (uint32_t* position : {&peakSelectionStart, &peakSelectionEnd, &peakViewStart, &peakViewEnd})
        *position = AlignedIn(*position, peakLength, peakAlign);
    // Clamping and rounding preserve order, so this acts only on a pair that arrived inverted,
    // making it empty. Without it the unsigned subtractions below would wrap to huge lengths.
    selectionEnd = std::max(selectionEnd, selectionStart);
    viewEnd = std::max(viewEnd, viewStart);
    peakSelectionEnd = std::max(peakSelectionEnd, peakSelectionStart);
    peakViewEnd = std::max(peakViewEnd, peakViewStart);
    selectionLength = selectionEnd - selectionStart;
    viewLength = viewEnd - viewStart;
    peakSelectionLength = peakSelectionEnd - peakSelectionStart;
    peakViewLength = peakViewEnd - peakViewStart;
    for (Marker marker : {Marker{&beginMarker, &peakBeginMarker}, Marker{&endMarker, &peakEndMarker}}) {
        // An unset marker must be skipped, because clamping its all-ones value would turn it into
        // a set marker at the end of the data.
        if (!marker.IsSet())
            continue;
        *marker.at = AlignedIn(*marker.at, length, blockAlign);
        *marker.peak = AlignedIn(*marker.peak, peakLength, peakAlign);
    }
}

void DocumentPositions::PutBack(const DocumentPositions& saved, uint32_t blockAlign, uint32_t peakAlign)
{
    // Saved before the assignment below overwrites every field, the two lengths included.
    const uint32_t length = dataLength;
    const uint32_t peakLength = peakTotal;
    *this = saved;
    dataLength = length;
    peakTotal = peakLength;
    ClampToData(length, peakLength, blockAlign, peakAlign);
    // A saved view of 5000 to 6000 over data now 4000 bytes long clamps to 4000 on both sides and
    // would show nothing. Only the byte view is tested, but both domains are reset.
    if (length > 0 && viewLength == 0)
        ViewWholeData(length, peakLength);
}

// Leaves the markers and the stored data lengths alone; a caller loading other audio has to set
// those itself.
void DocumentPositions::ShowWholeFile(uint32_t length, uint32_t peakLength)
{
    selectionStart = selectionEnd = selectionLength = 0;
    peakSelectionStart = peakSelectionEnd = peakSelectionLength = 0;
    ViewWholeData(length, peakLength);
}

void DocumentPositions::ViewWholeData(uint32_t length, uint32_t peakLength)
{
    viewStart = 0;
    viewEnd = viewLength = length;
    peakViewStart = 0;
    peakViewEnd = peakViewLength = peakLength;
}

void DocumentPositions::ClearMarkers()
{
    beginMarker = endMarker = MARKER_NOT_SET;
    peakBeginMarker = peakEndMarker = MARKER_NOT_SET;
}

namespace {

uint32_t Rescaled(uint32_t position, uint32_t oldLength, uint32_t newLength)
{
    if (oldLength == 0)
        return 0;
    // Multiplying in 64 bits before dividing avoids overflow and keeps precision: 1000 of 4000
    // bytes becomes 500 of 2000. The division truncates and does not align to a frame.
    return uint32_t(uint64_t(position) * newLength / oldLength);
}

} // namespace

void DocumentPositions::RescaleMarkers(uint32_t oldLength, uint32_t newLength, uint32_t oldPeaks,
                                       uint32_t newPeaks)
{
    // The byte marker decides for both domains, and each is then scaled by its own pair of
    // lengths, as the peak ratio need not equal the byte ratio.
    if (beginMarker != MARKER_NOT_SET) {
        beginMarker = Rescaled(beginMarker, oldLength, newLength);
        peakBeginMarker = Rescaled(peakBeginMarker, oldPeaks, newPeaks);
    }
    if (endMarker != MARKER_NOT_SET) {
        endMarker = Rescaled(endMarker, oldLength, newLength);
        peakEndMarker = Rescaled(peakEndMarker, oldPeaks, newPeaks);
    }
}
