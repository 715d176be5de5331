#pragma once

#include <cstdint>

class CEditorDoc;

// The bytes of the work file a tool reads: [start, end).
struct ToolByteRange {
    uint32_t start = 0;
    uint32_t end = 0;
};

// The range of an Apply To scope (SELECTED_AREA, ENTIRE_FILE or
// MARKER_AREA), cut to the data the work file holds and never reversed, so
// a tool never reads past the work file's view.
ToolByteRange ApplyToByteRange(const CEditorDoc& doc, int scope);
