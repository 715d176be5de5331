// Undo and redo: four entries a ring, each holding data as files and the
// range the edit touched; every undo and redo is itself a file-to-file
// operation installed by DocFinalize. An entry goes onto a ring only when
// the install it belongs to succeeds, and comes off only then.
#include <algorithm>
#include <string>

#include "EditorDoc.h"
#include "OperationProgress.h"
#include "platform/MessageBox.h"

namespace {

const SwapMessages UNDO_STORE_TEXTS = {"UndoStore: Failed to cleanup undo file", "UndoStore: Failed to move files",
                                       "UndoStore: Failed to mem map the undo file"};
const SwapMessages REDO_STORE_TEXTS = {"RedoStore: Failed to cleanup Redo file", "RedoStore: Failed to move files",
                                       "RedoStore: Failed to mem map the Redo file"};

bool UndoKeepsFile(int opCode)
{
    return opCode == OP_PASTE_OVER || opCode == OP_CUT || opCode == OP_REPLACE;
}

bool RedoKeepsFile(int opCode)
{
    return opCode == OP_PASTE_OVER || opCode == OP_PASTE_INSERT || opCode == OP_REPLACE;
}

uint32_t Span(uint32_t first, uint32_t last)
{
    return last > first ? last - first : 0;
}

uint32_t Sum(const TempAudioFile& file)
{
    return file.pcmSize + file.peakSize;
}

// The entry's range covers the whole of its file, so taking the range is
// taking the file.
bool TakesWhole(const TempAudioFile& file, const OpRecord& r)
{
    return Span(r.startByte, r.endByte) >= file.pcmSize && Span(r.startPeak, r.endPeak) >= file.peakSize;
}

} // namespace

int CEditorDoc::UndoStore(int opCode, TempAudioFile* file, uint32_t startByte, uint32_t endByte, uint32_t startPeak,
                          uint32_t endPeak, int32_t pastEnd)
{
    const OpRecord record{opCode, pastEnd, startByte, endByte, startPeak, endPeak};
    return pendingUndo.Push(undoRing, &undoCount, &undoTop, record, *this, UndoKeepsFile(opCode) ? file : nullptr,
                            UNDO_STORE_TEXTS);
}

int CEditorDoc::RedoStore(int opCode, TempAudioFile* file, uint32_t startByte, uint32_t endByte, uint32_t startPeak,
                          uint32_t endPeak, int32_t pastEnd)
{
    const OpRecord record{opCode, pastEnd, startByte, endByte, startPeak, endPeak};
    return pendingRedo.Push(redoRing, &redoCount, &redoTop, record, *this, RedoKeepsFile(opCode) ? file : nullptr,
                            REDO_STORE_TEXTS);
}

void CEditorDoc::TakeBackPendingStores()
{
    pendingUndo.TakeBack();
    pendingRedo.TakeBack();
}

void CEditorDoc::ConfirmPendingStores()
{
    pendingUndo.Confirm();
    pendingRedo.Confirm();
}

int CEditorDoc::CleanupScratch(const char* routine, TempAudioFile* scratch, char letter)
{
    if (CleanupTempAudioFile(scratch, 0) == RESULT_OK)
        return RESULT_OK;
    platform::ShowMessageBox(std::string(routine) + ": Failed to cleanup temp file " + letter,
                             platform::BoxInformation);
    return RESULT_FAILED;
}

int CEditorDoc::RunSteps(const char* routine, std::initializer_list<std::function<int()>> steps)
{
    for (const std::function<int()>& step : steps) {
        const int result = step();
        if (result == RESULT_OK)
            continue;
        TakeBackPendingStores();
        const int cleanedA = CleanupScratch(routine, tempA, 'A');
        const int cleanedB = CleanupScratch(routine, tempB, 'B');
        return cleanedA == RESULT_OK && cleanedB == RESULT_OK ? result : RESULT_FAILED;
    }
    return RESULT_OK;
}

// An extract of [first, last) and [peakFirst, peakLast) would copy the
// work file whole.
bool CEditorDoc::SpansWorkFile(uint32_t first, uint32_t last, uint32_t peakFirst, uint32_t peakLast) const
{
    return workFile.pcmSize > 0 && first == 0 && peakFirst == 0 && last >= workFile.pcmSize &&
           peakLast >= workFile.peakSize;
}

int CEditorDoc::UndoEntryData(const OpRecord& r, TempAudioFile* f)
{
    const TempAudioFile& w = workFile;
    switch (r.opCode) {
    case OP_CUT:
        progress->SetRange((Sum(w) + Span(r.startByte, r.endByte) + Span(r.startPeak, r.endPeak)) / 100);
        return RunSteps("UserOpUndo",
                        {[&] { return DocOpInsert(f, tempA, r.startByte, r.startPeak); },
                         [&] { return RedoStore(OP_CUT, nullptr, r.startByte, r.endByte, r.startPeak, r.endPeak, r.pastEnd); },
                         [&] { return DocFinalize(OP_PASTE_INSERT, tempA, r.startByte, r.endByte, r.startPeak, r.endPeak); }});
    case OP_PASTE_INSERT:
        progress->SetRange(Sum(w) / 100);
        return RunSteps("UserOpUndo",
                        {[&] { return DocOpExtract(tempA, r.startByte, r.endByte, r.startPeak, r.endPeak); },
                         [&] { return DocOpCut(tempB, r.startByte, r.endByte, r.startPeak, r.endPeak); },
                         [&] { return RedoStore(OP_PASTE_INSERT, tempA, r.startByte, r.endByte, r.startPeak, r.endPeak, r.pastEnd); },
                         [&] { return DocFinalize(OP_CUT, tempB, r.startByte, r.endByte, r.startPeak, r.endPeak); }});
    case OP_PASTE_OVER: {
        // What the edit wrote ends at the end of the data when it ran past it.
        const uint32_t end = r.pastEnd ? dataLength : r.endByte;
        const uint32_t peakEnd = r.pastEnd ? peakTotal : r.endPeak;
        progress->SetRange((r.pastEnd ? Sum(*f) + dataLength + peakTotal
                                      : Sum(w) + Span(r.startByte, r.endByte) + Span(r.startPeak, r.endPeak))
                           / 100);
        // The redo copy of an edit over the whole data is the work file
        // itself, handed to the redo ring by renames.
        TempAudioFile* redo = SpansWorkFile(r.startByte, end, r.startPeak, peakEnd) ? &workFile : tempA;
        return RunSteps("UserOpUndo",
                        {[&] { return redo == tempA ? DocOpExtract(tempA, r.startByte, end, r.startPeak, peakEnd) : RESULT_OK; },
                         [&] { return DocOpOverwrite(f, tempB, r.startByte, r.startPeak, r.pastEnd); },
                         [&] { return RedoStore(OP_PASTE_OVER, redo, r.startByte, end, r.startPeak, peakEnd, r.pastEnd); },
                         [&] { return DocFinalize(OP_PASTE_OVER, tempB, r.startByte, r.endByte, r.startPeak, r.endPeak); }});
    }
    case OP_REPLACE: {
        const uint32_t length = dataLength;
        const uint32_t peaks = peakTotal;
        progress->SetRange((Sum(*f) + length + peaks) / 100);
        // The redo copy is the work file whole, handed over by renames.
        TempAudioFile* redo = SpansWorkFile(0, length, 0, peaks) ? &workFile : tempA;
        return RunSteps("UserOpUndo",
                        {[&] { return redo == tempA ? DocOpExtract(tempA, 0, length, 0, peaks) : RESULT_OK; },
                         [&] { return DocOpCopySourceDest(f, tempB, r.startByte, r.endByte, r.startPeak, r.endPeak); },
                         [&] { return RedoStore(OP_REPLACE, redo, 0, length, 0, peaks, 0); },
                         [&] { return DocFinalize(OP_REPLACE, tempB, r.startByte, r.endByte, r.startPeak, r.endPeak); }});
    }
    default:
        return RESULT_OK;
    }
}

int CEditorDoc::RedoEntryData(const OpRecord& r, TempAudioFile* f)
{
    const TempAudioFile& w = workFile;
    switch (r.opCode) {
    case OP_CUT: {
        const uint32_t removed = Span(r.startByte, r.endByte) + Span(r.startPeak, r.endPeak);
        progress->SetRange((Sum(w) > removed ? Sum(w) - removed : 0) / 100);
        return RunSteps("UserOpRedo",
                        {[&] { return DocOpCut(tempA, r.startByte, r.endByte, r.startPeak, r.endPeak); },
                         [&] { return DocFinalize(OP_CUT, tempA, r.startByte, r.endByte, r.startPeak, r.endPeak); }});
    }
    case OP_PASTE_INSERT:
        progress->SetRange((Sum(*f) + Sum(w)) / 100);
        return RunSteps("UserOpRedo",
                        {[&] { return DocOpInsert(f, tempA, r.startByte, r.startPeak); },
                         [&] { return DocFinalize(OP_PASTE_INSERT, tempA, r.startByte, r.endByte, r.startPeak, r.endPeak); }});
    case OP_PASTE_OVER:
        progress->SetRange((r.pastEnd ? r.startByte + r.startPeak + Sum(*f) : Sum(w)) / 100);
        return RunSteps("UserOpRedo",
                        {[&] { return DocOpOverwrite(f, tempA, r.startByte, r.startPeak, r.pastEnd); },
                         [&] { return DocFinalize(OP_PASTE_OVER, tempA, r.startByte, r.endByte, r.startPeak, r.endPeak); }});
    case OP_REPLACE: {
        progress->SetRange(Sum(*f) / 100);
        // A redo entry is done with once redone (the next undo pushes a new
        // one), so a file it holds whole becomes the work file by renames.
        TempAudioFile* result = TakesWhole(*f, r) ? f : tempB;
        return RunSteps("UserOpRedo",
                        {[&] {
                             return result == f ? RESULT_OK
                                                : DocOpCopySourceDest(f, tempB, r.startByte, r.endByte, r.startPeak, r.endPeak);
                         },
                         [&] { return DocFinalize(OP_REPLACE, result, r.startByte, r.endByte, r.startPeak, r.endPeak); }});
    }
    default:
        return RESULT_OK;
    }
}

// The positions an undo entry kept are those of the data the undo has just
// installed; only the lengths come from the install itself.
void CEditorDoc::PutBackPositions(const DocumentPositions& saved)
{
    const uint32_t frameBytes = uint32_t(std::max(0, workFile.channels * workFile.bitsPerSample / 8));
    PutBack(saved, frameBytes, 2 * uint32_t(std::max<int16_t>(workFile.channels, 0)));
    hasAudio = dataLength > 0 ? 1 : 0;
}

OperationResult CEditorDoc::UserOpUndo()
{
    if (undoCount == 0)
        return RESULT_CANCELLED;
    progress->SetMessage("Performing undo operation...", 1);
    const uint32_t installsBefore = installs;
    UndoEntry& entry = undoRing[undoTop];
    const DocumentPositions saved = entry.positions;
    const int result = UndoEntryData(entry.record, &entry.file);
    // An entry whose data went back is off the ring, even when the peak
    // rebuild after its install failed: undoing it twice would duplicate it.
    if (result != RESULT_OK && installs == installsBefore)
        return AsResult(result);
    PutBackPositions(saved);
    --undoCount;
    undoTop = PreviousSlot(undoTop);
    return AsResult(result);
}

OperationResult CEditorDoc::UserOpRedo()
{
    if (redoCount == 0)
        return RESULT_CANCELLED;
    progress->SetMessage("Performing redo operation...", 1);
    const uint32_t installsBefore = installs;
    UndoEntry& entry = redoRing[redoTop];
    // The install moves the positions the user has now as the edit moved
    // them: a view or marker set since the undo stays the user's, not the
    // one the entry was stored with.
    const int result = RedoEntryData(entry.record, &entry.file);
    if (result != RESULT_OK && installs == installsBefore)
        return AsResult(result);
    --redoCount;
    redoTop = PreviousSlot(redoTop);
    // The undo slot regained still holds the entry the undo stepped back
    // over, which describes the redone edit exactly.
    undoTop = NextSlot(undoTop);
    undoCount = int16_t(std::min<int>(undoCount + 1, UNDO_SLOTS));
    return AsResult(result);
}
