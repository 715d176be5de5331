#pragma once

// What a tempo-library tool's dialog edits, as its runner reads it: the
// scope and the ratio the range glides from and to. The runner holds each
// ratio within the library's range.
struct TempoToolParameters {
    // SELECTED_AREA, ENTIRE_FILE or MARKER_AREA.
    int scope = 0;
    // Stretch/compress: output length / input length. Pitch shift: the
    // pitch's ratio (above 1 raises it).
    float initialRatio = 1.0f;
    float finalRatio = 1.0f;
};
