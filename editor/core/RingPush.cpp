/*
 * Writes an edit's entry into the ring's next slot and keeps copies of what it overwrote until the
 * push is settled. Confirm commits the file swap and forgets the ring; TakeBack restores the
 * copies. A non-null ring marks a pending push.
 */
#include "RingPush.h"

#include <algorithm>

int RingPush::Push(UndoEntry* entries, int16_t* entryCount, int16_t* entryTop, const OpRecord& record,
                   const DocumentPositions& positions, TempAudioFile* file, const SwapMessages& messages)
{
    Confirm();
    const int16_t slot = NextSlot(*entryTop);
    // This is the one step that can fail, so it runs before anything in the ring changes.
    if (file && swap.Begin(file, &entries[slot].file, messages) != RESULT_OK)
        return RESULT_FAILED;
    ring = entries;
    count = entryCount;
    top = entryTop;
    countBefore = *entryCount;
    topBefore = *entryTop;
    recordBefore = entries[slot].record;
    positionsBefore = entries[slot].positions;
    entries[slot].record = record;
    entries[slot].positions = positions;
    *entryTop = slot;
    *entryCount = int16_t(std::min<int>(*entryCount + 1, UNDO_SLOTS));
    return RESULT_OK;
}

void RingPush::Confirm()
{
    if (swap.IsPending())
        swap.Commit();
    ring = nullptr;
}

void RingPush::TakeBack()
{
    if (!ring)
        return;
    // *top still names the pushed slot here, so the slot is restored before top.
    ring[*top].record = recordBefore;
    ring[*top].positions = positionsBefore;
    *count = countBefore;
    *top = topBefore;
    swap.Rollback();
    ring = nullptr;
}
