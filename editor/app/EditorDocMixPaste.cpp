// Mix paste: the clipboard mixed into the audio from the selection start or
// the begin marker, written over the document as a paste over. The mix is
// as long as the clipboard, so it lengthens the document when it reaches
// past the end, and undo cuts it back.
#include <algorithm>

#include "EditorDoc.h"
#include "OperationProgress.h"
#include "platform/MessageBox.h"

namespace {

constexpr const char* ROUTINE = "UserOpMixPaste";
constexpr const char* CLIPBOARD_EMPTY = "Clipboard is empty.  Nothing to paste.";
constexpr const char* NO_BEGIN_MARKER = "Sorry, no begin marker set.  Please use the 'Markers' pulldown menu to do so.";
constexpr const char* TOO_LARGE = "Sorry, the audio cannot grow past 4 GB.  Please paste less.";

uint32_t Hundreds(uint64_t bytes)
{
    return uint32_t(bytes / 100);
}

uint64_t Span(uint32_t first, uint32_t last)
{
    return last > first ? last - first : 0;
}

// A clipboard never filled has no format: nothing to mix, and its rate of
// 0 would reach the conversion's divisions.
bool HasNoAudio(const TempAudioFile& clip)
{
    return clip.bitsPerSample == 0 || clip.channels == 0 || clip.sampleRate == 0;
}

int Refuse(const char* text)
{
    platform::ShowMessageBox(text, platform::BoxInformation);
    return RESULT_FAILED;
}

} // namespace

OperationResult CEditorDoc::MixPasteAt(bool atMarker)
{
    progress->SetMessage("Performing mix paste operation...", 1);
    if (!clipFile || HasNoAudio(*clipFile))
        return AsResult(Refuse(CLIPBOARD_EMPTY));
    if (atMarker && beginMarker == MARKER_NOT_SET)
        return AsResult(Refuse(NO_BEGIN_MARKER));
    const EditRange at = atMarker ? MarkerRange() : SelectionRange();
    TempAudioFile* source = nullptr;
    int outcome = PasteSource(&source);
    if (outcome == RESULT_OK && !SourceReadable(source))
        outcome = RESULT_FAILED;
    const uint32_t s = std::min(at.first, dataLength);
    const uint32_t ps = at.peakFirst;
    const uint64_t reach = uint64_t(s) + (source ? source->pcmSize : 0);
    if (outcome == RESULT_OK && reach > UINT32_MAX)
        outcome = Refuse(TOO_LARGE);
    const int32_t pastEnd = reach > dataLength ? 1 : 0;
    const uint32_t f = pastEnd ? dataLength : uint32_t(reach);
    const uint32_t pf = pastEnd ? peakTotal : ps + (source ? source->peakSize : 0);
    if (outcome == RESULT_OK) {
        progress->SetRange(Hundreds(uint64_t(source->pcmSize) + source->peakSize));
        outcome = mixPasteDialog.PerformAction(progress, atMarker ? 1 : 0);
    }
    if (outcome == RESULT_OK) {
        const uint64_t covered = pastEnd ? uint64_t(source->pcmSize) + source->peakSize + f + pf
                                         : uint64_t(dataLength) + peakTotal + Span(s, f) + Span(ps, pf);
        progress->SetMessage("Storing undo iformation...", 1);
        progress->SetRange(Hundreds(covered + Span(at.first, at.last) + Span(at.peakFirst, at.peakLast)));
    }
    if (outcome == RESULT_OK)
        outcome = StoreMix({s, f, ps, pf}, pastEnd);
    if (source == tempA)
        return FinishEdit(ROUTINE, outcome, {{tempA, 'A'}, {tempB, 'B'}, {tempC, 'C'}, {tempD, 'D'}});
    return FinishEdit(ROUTINE, outcome, {{tempB, 'B'}, {tempC, 'C'}, {tempD, 'D'}});
}

// A mix over all the data is the whole new work file already, as a region
// tool's over all of it is: the same entry and install, by renames.
OperationResult CEditorDoc::StoreMix(const EditRange& covered, int32_t pastEnd)
{
    const EditRange& c = covered;
    const EditRange whole{c.first, c.last, c.peakFirst, c.peakFirst + tempB->peakSize};
    if (!pastEnd && CoversWholeData(whole, *tempB))
        return AsResult(InstallOverWholeData(whole));
    int outcome = DocOpOverwrite(tempB, tempD, c.first, c.peakFirst, pastEnd);
    if (outcome == RESULT_OK)
        outcome = DocOpExtract(tempC, c.first, c.last, c.peakFirst, c.peakLast);
    // Both show their own message when they fail.
    if (outcome == RESULT_OK &&
        UndoStore(OP_PASTE_OVER, tempC, c.first, c.last, c.peakFirst, c.peakLast, pastEnd) != RESULT_OK)
        outcome = RESULT_FAILED;
    if (outcome == RESULT_OK &&
        DocFinalize(OP_PASTE_OVER, tempD, c.first, tempD->pcmSize, c.peakFirst, tempD->peakSize) != RESULT_OK)
        outcome = RESULT_FAILED;
    return AsResult(outcome);
}

OperationResult CEditorDoc::UserOpMixPaste()
{
    return MixPasteAt(false);
}

OperationResult CEditorDoc::UserOpMixPasteMarker()
{
    return MixPasteAt(true);
}
