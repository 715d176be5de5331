#pragma once

#include <cstdint>

#include "AudioFileSwap.h"
#include "UndoEntry.h"

// One push onto an undo or redo ring that stays revocable until the edit it
// belongs to is installed: the slot it overwrites keeps its old record and
// files aside, so taking the push back leaves the ring exactly as it was,
// its oldest entry included.
class RingPush {
public:
    // Pushes `record` and `positions`; when `file` is given its files move
    // into the slot, which is then mapped for reading. RESULT_OK, or
    // RESULT_FAILED after the step's message with the ring unchanged. A push
    // still pending is confirmed first.
    int Push(UndoEntry* ring, int16_t* count, int16_t* top, const OpRecord& record,
             const DocumentPositions& positions, TempAudioFile* file, const SwapMessages& messages);
    void Confirm();
    void TakeBack();
    bool IsPending() const { return ring != nullptr; }

private:
    UndoEntry* ring = nullptr;
    int16_t* count = nullptr;
    int16_t* top = nullptr;
    int16_t countBefore = 0;
    int16_t topBefore = 0;
    OpRecord recordBefore;
    DocumentPositions positionsBefore;
    AudioFileSwap swap;
};
