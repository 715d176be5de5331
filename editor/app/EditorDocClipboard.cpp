// Cut, copy, delete and paste, and the insertion of a finished recording.
// Each builds its result in the application's scratch records with the
// primitives, pushes its undo entry and installs the result. The scratch
// records are shared by every document, so whatever way an edit ends they
// are emptied and unmapped again: a record left mapped would hold its files
// and make the next edit that maps it fail.
#include <functional>
#include <string>

#include "ConvertAudioFile.h"
#include "EditorDoc.h"
#include "OperationProgress.h"
#include "platform/MessageBox.h"

namespace {

uint32_t Span(uint32_t first, uint32_t last)
{
    return last > first ? last - first : 0;
}

uint64_t Sum(const TempAudioFile& file)
{
    return uint64_t(file.pcmSize) + file.peakSize;
}

// Progress ranges are in units of 100 bytes.
uint32_t Hundreds(uint64_t bytes)
{
    return uint32_t(bytes / 100);
}

// The first result that is not RESULT_OK ends the steps.
int FirstFailure(std::initializer_list<std::function<int()>> steps)
{
    for (const std::function<int()>& step : steps) {
        const int result = step();
        if (result != RESULT_OK)
            return result;
    }
    return RESULT_OK;
}

// A failed ring push or install is named by the routine that called it.
int Named(const char* routine, const char* call, int result)
{
    if (result == RESULT_OK)
        return result;
    platform::ShowMessageBox(std::string(routine) + ": " + call + " Failed", platform::BoxInformation);
    return RESULT_FAILED;
}

// As the clipboard store of a copy words them.
const SwapMessages CLIPBOARD_STORE_TEXTS = {"ClipboardStore: Failed to cleanup file",
                                            "ClipboardStore: Failed to move files",
                                            "ClipboardStore: Failed to mem map the clipboard"};

} // namespace

CEditorDoc::EditRange CEditorDoc::SelectionRange() const
{
    return {selectionStart, selectionEnd, peakSelectionStart, peakSelectionEnd};
}

CEditorDoc::EditRange CEditorDoc::MarkerRange() const
{
    return {beginMarker, endMarker, peakBeginMarker, peakEndMarker};
}

OperationResult CEditorDoc::FinishEdit(const char* routine, int result, std::initializer_list<Scratch> scratch)
{
    // Before the clean-up: taking a push back returns its files to the
    // scratch record they came from, which is then emptied with the rest.
    if (result != RESULT_OK)
        TakeBackPendingStores();
    for (const Scratch& record : scratch) {
        if (CleanupScratch(routine, record.file, record.letter) != RESULT_OK)
            result = RESULT_FAILED;
    }
    return AsResult(result);
}

// A cut also stores the range on the clipboard; a delete leaves it alone.
// The undo entry and the clipboard both stay revocable until the install:
// a cut that fails before it leaves the document, its rings and the
// clipboard as they were, so a later undo cannot put the range back twice.
OperationResult CEditorDoc::RemoveRange(const char* routine, const EditRange& r, bool toClipboard)
{
    const uint32_t removed = Span(r.first, r.last) + Span(r.peakFirst, r.peakLast);
    progress->SetMessage(toClipboard ? "Performing cut operation..." : "Performing delete operation...", 1);
    progress->SetRange(Hundreds(Sum(workFile) + (toClipboard ? removed : 0)));
    TempAudioFile* result = toClipboard ? tempC : tempB;
    const uint32_t installsBefore = installs;
    AudioFileSwap clipStore;
    const auto storeUndoAndClip = [&] {
        int stored = UndoStore(OP_CUT, tempA, r.first, r.last, r.peakFirst, r.peakLast, 0);
        // The range was extracted in the document's format, which the clipboard takes with it.
        if (stored == RESULT_OK && toClipboard)
            stored = clipStore.Begin(tempB, clipFile, CLIPBOARD_STORE_TEXTS);
        return Named(routine, "UndoStore", stored);
    };
    int outcome = FirstFailure({
        [&] { return DocOpExtract(tempA, r.first, r.last, r.peakFirst, r.peakLast); },
        [&] { return toClipboard ? DocOpExtract(tempB, r.first, r.last, r.peakFirst, r.peakLast) : RESULT_OK; },
        [&] { return DocOpCut(result, r.first, r.last, r.peakFirst, r.peakLast); },
        storeUndoAndClip,
        [&] { return Named(routine, "DocFinalize", DocFinalize(OP_CUT, result, r.first, r.last, r.peakFirst, r.peakLast)); },
    });
    if (installs != installsBefore)
        clipStore.Commit();
    else if (!clipStore.Rollback())
        outcome = RESULT_FAILED;
    if (toClipboard)
        return FinishEdit(routine, outcome, {{tempA, 'A'}, {tempB, 'B'}, {tempC, 'C'}});
    return FinishEdit(routine, outcome, {{tempA, 'A'}, {tempB, 'B'}});
}

OperationResult CEditorDoc::CopyRange(const EditRange& r)
{
    progress->SetMessage("Performing copy operation...", 1);
    progress->SetRange(Hundreds(uint64_t(Span(r.first, r.last)) + Span(r.peakFirst, r.peakLast)));
    const int outcome = FirstFailure({
        [&] { return DocOpExtract(tempA, r.first, r.last, r.peakFirst, r.peakLast); },
        [&] { return ClipboardStore(tempA, bitsPerSample, channels, sampleRate); },
    });
    return FinishEdit("UserOpCopy", outcome, {{tempA, 'A'}});
}

// The clipboard itself when it is in the document's format, else a copy of
// it converted into tempA; the clipboard is never changed by a paste.
int CEditorDoc::PasteSource(TempAudioFile** source)
{
    if (IsSameAudioFormat(&workFile, clipFile)) {
        *source = clipFile;
        return RESULT_OK;
    }
    *source = tempA;
    if (!SourceReadable(clipFile))
        return RESULT_FAILED;
    // The conversion writes its target anew and refuses a mapped one.
    CloseMemMapFile(tempA, BOTH_FILES);
    return ConvertAudioFile(clipFile, tempA, bitsPerSample, channels, sampleRate, 1, progress);
}

// Inserts `source` at the start of `at`; the rest of `at` is the selection
// or marker end the install is given.
int CEditorDoc::InsertSource(TempAudioFile* source, const EditRange& at)
{
    progress->SetMessage("Performing paste insert operation...", 1);
    progress->SetRange(Hundreds(Sum(*source) + Sum(workFile)));
    return FirstFailure({
        [&] { return DocOpInsert(source, tempB, at.first, at.peakFirst); },
        [&] {
            return UndoStore(OP_PASTE_INSERT, nullptr, at.first, at.first + source->pcmSize, at.peakFirst,
                             at.peakFirst + source->peakSize, 0);
        },
        [&] { return DocFinalize(OP_PASTE_INSERT, tempB, at.first, at.last, at.peakFirst, at.peakLast); },
    });
}

OperationResult CEditorDoc::PasteInsertAt(const EditRange& at)
{
    TempAudioFile* source = nullptr;
    int outcome = PasteSource(&source);
    if (outcome == RESULT_OK)
        outcome = InsertSource(source, at);
    if (source == tempA)
        return FinishEdit("UserOpPasteInsert", outcome, {{tempA, 'A'}, {tempB, 'B'}});
    return FinishEdit("UserOpPasteInsert", outcome, {{tempB, 'B'}});
}

// The whole clipboard is written from the position; when it reaches past
// the end of the data the result ends with it (pastEnd), so the undo entry
// holds the old data from the position to the end.
OperationResult CEditorDoc::PasteOverAt(const EditRange& at)
{
    TempAudioFile* source = nullptr;
    int outcome = PasteSource(&source);
    if (outcome == RESULT_OK) {
        const uint32_t s = at.first;
        const uint32_t ps = at.peakFirst;
        const uint64_t reach = uint64_t(s) + source->pcmSize;
        const int32_t pastEnd = reach > dataLength ? 1 : 0;
        const uint32_t f = pastEnd ? dataLength : uint32_t(reach);
        const uint32_t pf = pastEnd ? peakTotal : ps + source->peakSize;
        progress->SetMessage("Performing paste over operation...", 1);
        progress->SetRange(pastEnd ? Hundreds(Sum(*source) + f + pf)
                                   : Hundreds(uint64_t(dataLength) + peakTotal + Span(s, f) + Span(ps, pf)));
        outcome = FirstFailure({
            [&] { return DocOpOverwrite(source, tempB, s, ps, pastEnd); },
            [&] { return DocOpExtract(tempC, s, f, ps, pf); },
            [&] { return UndoStore(OP_PASTE_OVER, tempC, s, f, ps, pf, pastEnd); },
            [&] { return DocFinalize(OP_PASTE_OVER, tempB, s, tempB->pcmSize, ps, tempB->peakSize); },
        });
    }
    if (source == tempA)
        return FinishEdit("UserOpPasteOver", outcome, {{tempA, 'A'}, {tempB, 'B'}, {tempC, 'C'}});
    return FinishEdit("UserOpPasteOver", outcome, {{tempB, 'B'}, {tempC, 'C'}});
}

OperationResult CEditorDoc::UserOpCut()
{
    return RemoveRange("UserOpCut", SelectionRange(), true);
}

OperationResult CEditorDoc::UserOpCutMarker()
{
    return RemoveRange("UserOpCut", MarkerRange(), true);
}

OperationResult CEditorDoc::UserOpDelete()
{
    return RemoveRange("UserOpDelete", SelectionRange(), false);
}

OperationResult CEditorDoc::UserOpDeleteMarker()
{
    return RemoveRange("UserOpDelete", MarkerRange(), false);
}

OperationResult CEditorDoc::UserOpCopy()
{
    return CopyRange(SelectionRange());
}

OperationResult CEditorDoc::UserOpCopyMarker()
{
    return CopyRange(MarkerRange());
}

OperationResult CEditorDoc::UserOpPasteInsert()
{
    return PasteInsertAt(SelectionRange());
}

OperationResult CEditorDoc::UserOpPasteInsertMarker()
{
    return PasteInsertAt(MarkerRange());
}

OperationResult CEditorDoc::UserOpPasteOver()
{
    return PasteOverAt(SelectionRange());
}

OperationResult CEditorDoc::UserOpPasteOverMarker()
{
    return PasteOverAt(MarkerRange());
}

// The recording comes in tempA, in the document's format, unmapped and
// without peaks. Whatever happens it is gone from tempA afterwards.
OperationResult CEditorDoc::RecordPasteInsert()
{
    int outcome = RESULT_OK;
    if (DocMemMapFile(tempA, PCM_FILE, MAP_READ) != RESULT_OK) {
        ReportError("EditorDoc", __LINE__, "");
        outcome = RESULT_FAILED;
    }
    if (outcome == RESULT_OK)
        outcome = DrawPeakFile(tempA, progress);
    if (outcome == RESULT_OK && DocMemMapFile(tempA, PEAK_FILE, MAP_READ) != RESULT_OK) {
        ReportError("EditorDoc", __LINE__, "");
        outcome = RESULT_FAILED;
    }
    if (outcome == RESULT_OK) {
        const EditRange at{selectionStart, selectionEnd, peakSelectionStart, peakSelectionStart + tempA->peakSize};
        outcome = InsertSource(tempA, at);
    }
    return FinishEdit("RecordPasteInsert", outcome, {{tempA, 'A'}, {tempB, 'B'}});
}
