#pragma once

#include <cstdint>

// A marker at this byte position is not set; its peak companion then means
// nothing.
inline constexpr uint32_t MARKER_NOT_SET = 0xFFFFFFFF;

// AdjustMarkers kinds.
inline constexpr int MARKERS_AFTER_REMOVAL = 1;
inline constexpr int MARKERS_AFTER_INSERTION = 2;

// Every position the user sees or edits, in two domains: bytes of the work
// file and bytes of its peak file. Each byte position has its companion in
// the peak domain; the view sets both, and the edits move both by the byte
// and peak lengths of what they insert or remove.
struct DocumentPositions {
    // Moves or clears the markers after [first, last) was removed
    // (MARKERS_AFTER_REMOVAL) or after last - first bytes were inserted at
    // first (MARKERS_AFTER_INSERTION).
    void AdjustMarkers(int kind, uint32_t first, uint32_t last, uint32_t peakFirst, uint32_t peakLast);

    // Brings every position inside the data (`length` bytes, `peakLength`
    // peak bytes) and down to a multiple of `blockAlign` and `peakAlign`, so
    // no position can point past the end or into the middle of a frame,
    // whatever an edit did to the lengths. A marker past the end is moved to
    // the end.
    void ClampToData(uint32_t length, uint32_t peakLength, uint32_t blockAlign, uint32_t peakAlign);

    // Takes every position from `saved` but the data lengths, which stay as
    // they are, and clamps them as ClampToData does; data that would be
    // shown through an empty view is shown whole instead.
    void PutBack(const DocumentPositions& saved, uint32_t blockAlign, uint32_t peakAlign);

    // Empty selection at 0 and the whole data in view, both domains.
    void ShowWholeFile(uint32_t length, uint32_t peakLength);
    // The whole data in view, both domains; the selection stays.
    void ViewWholeData(uint32_t length, uint32_t peakLength);
    void ClearMarkers();
    // Keeps each set marker at the same moment when the whole data is
    // replaced by a version of another length or format: both domains scale
    // by the ratio of the new length to the old (0 when the old was empty).
    void RescaleMarkers(uint32_t oldLength, uint32_t newLength, uint32_t oldPeaks, uint32_t newPeaks);

    bool operator==(const DocumentPositions&) const = default;

    uint32_t peakSelectionStart = 0;
    uint32_t peakSelectionEnd = 0;
    uint32_t peakViewStart = 0;
    uint32_t peakViewEnd = 0;
    uint32_t peakTotal = 0;
    uint32_t peakSelectionLength = 0;
    uint32_t peakViewLength = 0;
    uint32_t peakBeginMarker = 0;
    uint32_t peakEndMarker = 0;

    uint32_t selectionStart = 0;
    uint32_t selectionEnd = 0;
    uint32_t viewStart = 0;
    uint32_t viewEnd = 0;
    uint32_t dataLength = 0;
    uint32_t selectionLength = 0;
    uint32_t viewLength = 0;
    uint32_t beginMarker = MARKER_NOT_SET;
    uint32_t endMarker = MARKER_NOT_SET;
};
