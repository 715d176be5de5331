#pragma once

#include <cstdint>

#include "OpRecord.h"
#include "TempAudioFile.h"

inline constexpr int16_t UNDO_SLOTS = 4;

// One slot of a document's undo or redo ring: the data the entry keeps, as
// files, and the record of what it touched.
struct UndoEntry {
    TempAudioFile file;
    OpRecord record;
};

// Ring steps: a push moves the top one slot forward (3 wraps to 0) and the
// count up to UNDO_SLOTS, overwriting the oldest entry when full; taking an
// entry moves the top back (0 wraps to 3) and the count down.
inline int16_t NextSlot(int16_t top)
{
    return int16_t((top + 1) % UNDO_SLOTS);
}

inline int16_t PreviousSlot(int16_t top)
{
    return int16_t((top + UNDO_SLOTS - 1) % UNDO_SLOTS);
}
