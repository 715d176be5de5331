// The tools that rewrite a range in place: the tool's dialog writes the
// changed range into tempB, the old range goes to the undo ring as a paste
// over, and the work file with the range written over it is installed.
// Whatever way a run ends the scratch records are emptied again. The tools
// that make a new file of another length or format replace the work file
// whole instead.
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

// The undo copy would then be the whole work file and the overwrite would
// give the tool's output unchanged, both domains alike (the range's peak end
// is the output's peak size).
bool CEditorDoc::CoversWholeData(const EditRange& r, const TempAudioFile& output) const
{
    return output.pcmSize == workFile.pcmSize && SpansWorkFile(r.first, r.last, r.peakFirst, r.peakLast);
}

// The same entry and work file as the copies would give, by renames: the
// work file's own files go onto the undo ring and the output's take their
// place. A failed install takes the push back, which returns the files to
// the work file. Cancel is read where the first copy would have read it.
int CEditorDoc::InstallOverWholeData(const EditRange& r)
{
    return InstallOverWholeData(OP_PASTE_OVER, r, r);
}

int CEditorDoc::InstallOverWholeData(int type, const EditRange& replaced, const EditRange& installed)
{
    progress->SetPos(progress->GetPos());
    if (progress->m_bCancel)
        return RESULT_CANCELLED;
    // Both show their own message when they fail.
    if (UndoStore(type, &workFile, replaced.first, replaced.last, replaced.peakFirst, replaced.peakLast, 0) != RESULT_OK ||
        DocFinalize(type, tempB, installed.first, installed.last, installed.peakFirst, installed.peakLast) != RESULT_OK)
        return RESULT_FAILED;
    return RESULT_OK;
}

OperationResult CEditorDoc::RegionTool(const char* routine, const char* text, CFXDialog& dialog)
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
    if (CoversWholeData(r, *tempB))
        return FinishEdit(routine, InstallOverWholeData(r), {{tempA, 'A'}, {tempB, 'B'}, {tempC, 'C'}});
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

OperationResult CEditorDoc::WholeFileTool(const char* routine, const char* text, CFXDialog& dialog, uint64_t extraRange)
{
    return WholeFileTool(
        routine, text, [&dialog](OperationProgress* progress) { return dialog.PerformAction(progress); }, extraRange);
}

OperationResult CEditorDoc::WholeFileTool(const char* routine, const char* text,
                                          const std::function<int(OperationProgress*)>& perform, uint64_t extraRange)
{
    const uint64_t whole = uint64_t(dataLength) + peakTotal;
    progress->SetMessage(text, 1);
    progress->SetRange(HundredsOf(whole + extraRange));
    int outcome = perform(progress);
    if (outcome != RESULT_OK)
        return FinishEdit(routine, outcome, {{tempB, 'B'}});

    progress->SetMessage("Storing undo information...", 1);
    progress->SetRange(HundredsOf(whole));
    const EditRange replaced{0, dataLength, 0, peakTotal};
    const EditRange installed{0, tempB->pcmSize, 0, tempB->peakSize};
    // The undo entry holds the work file whole: its own files, by renames.
    if (SpansWorkFile(replaced.first, replaced.last, replaced.peakFirst, replaced.peakLast)) {
        outcome = InstallOverWholeData(OP_REPLACE, replaced, installed);
    } else {
        outcome = DocOpExtract(tempA, 0, dataLength, 0, peakTotal);
        // Both show their own message when they fail.
        if (outcome == RESULT_OK && UndoStore(OP_REPLACE, tempA, 0, dataLength, 0, peakTotal, 0) != RESULT_OK)
            outcome = RESULT_FAILED;
        if (outcome == RESULT_OK &&
            DocFinalize(OP_REPLACE, tempB, installed.first, installed.last, installed.peakFirst, installed.peakLast) != RESULT_OK)
            outcome = RESULT_FAILED;
    }
    if (outcome == RESULT_OK)
        blockAlign = int16_t(bitsPerSample / 8 * channels);
    return FinishEdit(routine, outcome, {{tempA, 'A'}, {tempB, 'B'}});
}

OperationResult CEditorDoc::UserOpVolume()
{
    return RegionTool("UserOpVolume", "Performing volume adjustment operation...", volumeDialog);
}

OperationResult CEditorDoc::UserOpFade()
{
    return RegionTool("UserOpFade", "Performing fade in/out operation...", fadeDialog);
}

OperationResult CEditorDoc::UserOpMute()
{
    return RegionTool("UserOpMute", "Performing mute operation...", muteDialog);
}

OperationResult CEditorDoc::UserOpInvert()
{
    return RegionTool("UserOpInvert", "Performing invert operation...", invertDialog);
}

OperationResult CEditorDoc::UserOpReverse()
{
    return RegionTool("UserOpReverse", "Performing reverse operation...", reverseDialog);
}

OperationResult CEditorDoc::UserOpSwap()
{
    return RegionTool("UserOpSwap", "Performing swap channel operation...", swapDialog);
}

OperationResult CEditorDoc::UserOpCopyChannel()
{
    return RegionTool("UserOpCopyChannel", "Performing copy channel operation...", copyChannelDialog);
}

OperationResult CEditorDoc::UserOpChorus()
{
    return WholeFileTool("UserOpChorus", "Performing chorus operation...", chorusDialog);
}

OperationResult CEditorDoc::UserOpFlange()
{
    return WholeFileTool("UserOpFlange", "Performing flange operation...", flangeDialog);
}

OperationResult CEditorDoc::UserOpEqualizer()
{
    return WholeFileTool("UserOpEqualizer", "Performing equalizer operation...", equalizerDialog);
}

OperationResult CEditorDoc::UserOpStretchCompress()
{
    return WholeFileTool("UserOpStretchCompress", "Performing stretch/compress operation...", stretchCompressDialog);
}

OperationResult CEditorDoc::UserOpPitchShift()
{
    return WholeFileTool("UserOpPitchShift", "Performing pitch shift operation...", pitchShiftDialog);
}

// The first progress range also counts the bytes the insert adds.
OperationResult CEditorDoc::UserOpInsertSilence()
{
    return WholeFileTool("UserOpInsertSilence", "Performing insert silence operation...", insertSilenceDialog,
                         insertSilenceDialog.m_nLength);
}

OperationResult CEditorDoc::UserOpSineWave()
{
    return WholeFileTool("UserOpSineWave", "Performing sine wave insert operation...", sineWaveDialog,
                         sineWaveDialog.m_nLength);
}

OperationResult CEditorDoc::UserOpEcho()
{
    return RegionTool("UserOpEcho", "Performing echo operation...", echoDialog);
}

OperationResult CEditorDoc::UserOpReverb()
{
    return RegionTool("UserOpReverb", "Performing reverb operation...", reverbDialog);
}

OperationResult CEditorDoc::UserOpMultiVoice()
{
    return RegionTool("UserOpMultiVoice", "Performing multi voice operation...", multiVoiceDialog);
}

OperationResult CEditorDoc::UserOpChangeQuality()
{
    return WholeFileTool("UserOpChangeQuality", "Performing change audio quality operation...",
                         [this](OperationProgress* p) { return changeQualityDialog.PerformAction(p); });
}
