#pragma once

#include <cstdint>

#include "DocumentPositions.h"
#include "OpRecord.h"
#include "TempAudioFile.h"

inline constexpr int16_t UNDO_SLOTS = 4;

// One slot of a document's undo or redo ring: the data the entry keeps, as
// files, the record of what it touched, and where the document's positions
// stood when it was pushed. An undo puts them back: what an edit did to the
// markers and the view cannot always be reversed from the range alone (a
// marker an edit moved onto another's place, a view an empty document never
// had). A redo does the edit again and moves the positions as the edit did,
// from where the user has them now, so a redo entry's are not used.
struct UndoEntry {
    TempAudioFile file;
    OpRecord record;
    DocumentPositions positions;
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
