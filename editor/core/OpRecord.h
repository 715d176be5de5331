#pragma once

#include <cstdint>

// What an undo or redo entry took from the document: its kind (OP_CUT,
// OP_PASTE_INSERT, OP_PASTE_OVER or OP_REPLACE) and the range it touched in
// both domains, end exclusive. pastEnd: for OP_PASTE_OVER, 1 when the
// written data reached the end of the working data.
struct OpRecord {
    int32_t opCode = 0;
    int32_t pastEnd = 0;
    uint32_t startByte = 0;
    uint32_t endByte = 0;
    uint32_t startPeak = 0;
    uint32_t endPeak = 0;

    bool operator==(const OpRecord&) const = default;
};
