// The tools that rewrite a range in place: the tool's dialog writes the
// changed range into tempB, the old range goes to the undo ring as a paste
// over, and the work file with the range written over it is installed.
// Whatever way a run ends the scratch records are emptied again.
#include "EditorDoc.h"
#include "OperationProgress.h"

namespace {

// Progress ranges are in units of 100 bytes.
uint32_t HundredsOf(uint64_t bytes)
{
    return uint32_t(bytes / 100);
}

uint64_t Extent(uint32_t first, uint32_t last)
{
    return last > first ? last - first : 0;
}

} // namespace

// The peak end comes from the peaks the tool produced, which may differ
// from the peak companion of the range's end.
CEditorDoc::EditRange CEditorDoc::ScopeRange(int scope, const TempAudioFile& result) const
{
    if (scope == ENTIRE_FILE)
        return {0, result.pcmSize, 0, result.peakSize};
    const EditRange r = scope == MARKER_AREA ? MarkerRange() : SelectionRange();
    return {r.first, r.last, r.peakFirst, r.peakFirst + result.peakSize};
}

int CEditorDoc::RegionTool(const char* routine, const char* text, CFXDialog& dialog)
{
    const int scope = dialog.GetApplyToScope();
    const EditRange chosen = scope == ENTIRE_FILE ? EditRange{0, dataLength, 0, peakTotal}
                             : scope == MARKER_AREA ? MarkerRange()
                                                    : SelectionRange();
    progress->SetMessage(text, 1);
    progress->SetRange(HundredsOf(Extent(chosen.first, chosen.last) + Extent(chosen.peakFirst, chosen.peakLast)));
    progress->SetPos(0);
    int outcome = dialog.PerformAction(progress);
    if (outcome != RESULT_OK)
        return FinishEdit(routine, outcome, {{tempB, 'B'}});

    const EditRange r = ScopeRange(dialog.GetApplyToScope(), *tempB);
    progress->SetMessage("Storing undo information...", 1);
    progress->SetRange(HundredsOf(uint64_t(dataLength) + peakTotal + Extent(r.first, r.last) +
                                  Extent(r.peakFirst, r.peakLast)));
    outcome = DocOpExtract(tempA, r.first, r.last, r.peakFirst, r.peakLast);
    if (outcome == RESULT_OK)
        outcome = DocOpOverwrite(tempB, tempC, r.first, r.peakFirst, 0);
    // Both show their own message when they fail.
    if (outcome == RESULT_OK && UndoStore(OP_PASTE_OVER, tempA, r.first, r.last, r.peakFirst, r.peakLast, 0) != RESULT_OK)
        outcome = RESULT_FAILED;
    if (outcome == RESULT_OK &&
        DocFinalize(OP_PASTE_OVER, tempC, r.first, r.last, r.peakFirst, r.peakLast) != RESULT_OK)
        outcome = RESULT_FAILED;
    return FinishEdit(routine, outcome, {{tempA, 'A'}, {tempB, 'B'}, {tempC, 'C'}});
}

int CEditorDoc::UserOpVolume()
{
    return RegionTool("UserOpVolume", "Performing volume adjustment operation...", volumeDialog);
}

int CEditorDoc::UserOpMute()
{
    return RegionTool("UserOpMute", "Performing mute operation...", muteDialog);
}

int CEditorDoc::UserOpInvert()
{
    return RegionTool("UserOpInvert", "Performing invert operation...", invertDialog);
}

int CEditorDoc::UserOpReverse()
{
    return RegionTool("UserOpReverse", "Performing reverse operation...", reverseDialog);
}

int CEditorDoc::UserOpSwap()
{
    return RegionTool("UserOpSwap", "Performing swap channel operation...", swapDialog);
}

int CEditorDoc::UserOpCopyChannel()
{
    return RegionTool("UserOpCopyChannel", "Performing copy channel operation...", copyChannelDialog);
}
