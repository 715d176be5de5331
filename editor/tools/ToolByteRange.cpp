/*
 * Turns a scope into a byte range within the document's data; an unknown scope means the
 * selection.
 */
#include "ToolByteRange.h"

#include <algorithm>

#include "EditorDoc.h"

ToolByteRange ApplyToByteRange(const CEditorDoc& doc, int scope)
{
    ToolByteRange r{doc.selectionStart, doc.selectionEnd};
    if (scope == ENTIRE_FILE)
        r = {0, doc.dataLength};
    else if (scope == MARKER_AREA)
        r = {doc.beginMarker, doc.endMarker};
    r.end = std::min(r.end, doc.dataLength);
    // A reversed pair becomes empty: 900 to 400 gives [400, 400).
    r.start = std::min(r.start, r.end);
    return r;
}
