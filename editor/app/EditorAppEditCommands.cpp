// The editing commands: cut, copy, delete and the three pastes, each on the
// selection (the tracking bar) or between the markers, and undo and redo.
#include "EditorApp.h"
#include "EditorDoc.h"
#include "OperationCodes.h"

namespace {

constexpr const char* kNoDocumentToCopy = "Please select an audio file to copy from.";
constexpr const char* kNoDocumentToDelete = "Please select an audio file to delete section from.";
constexpr const char* kNoDocumentToPaste = "Please select an audio file to paste audio to.";
constexpr const char* kNoMarkers = "Sorry, no markers have been set.  Please use the 'Markers' pulldown menu to do so.";
constexpr const char* kBothMarkers =
    "Sorry, both a begin marker and end marker must be set.  Please use the 'Markers' pulldown menu to do so.";
constexpr const char* kNoBeginMarker = "Sorry, no begin marker set.  Please use the 'Markers' pulldown menu to do so.";
constexpr const char* kClipboardEmpty = "Clipboard is empty.  Nothing to paste.";
constexpr const char* kNothingToDelete = "Sorry, no audio has been selected to delete.";

bool SelectionEmpty(const CEditorDoc& doc)
{
    return doc.selectionStart == doc.selectionEnd;
}

bool MarkerSet(uint32_t marker)
{
    return marker != MARKER_NOT_SET;
}

// Equal markers (both unset among them) first, then a single one, so an
// operation never sees a range that ends at an unset marker.
bool RefuseMarkerRange(const CEditorDoc& doc)
{
    return CEditorApp::Refuse(doc.beginMarker == doc.endMarker, kNoMarkers)
        || CEditorApp::Refuse(!MarkerSet(doc.beginMarker) || !MarkerSet(doc.endMarker), kBothMarkers);
}

// An 8-bit mono file viewed at 64 bytes or less may delete an empty range:
// at that zoom a single frame cannot be selected by dragging.
bool TinyEightBitMonoView(const CEditorDoc& doc)
{
    return doc.bitsPerSample == 8 && doc.channels == 1 && doc.viewLength <= 64;
}

// A paste over at the very end of the data has nothing to paste over: it
// inserts there instead.
bool AtEndOfData(const CEditorDoc& doc, uint32_t position)
{
    return position == doc.dataLength && doc.dataLength != 0;
}

} // namespace

void CEditorApp::OnEditCopy()
{
    CEditorDoc* doc = DocumentOr(kNoDocumentToCopy);
    if (!doc || Refuse(SelectionEmpty(*doc), "Sorry, no audio has been selected to copy."))
        return;
    RunOperation("OnEditCopy", OP_COPY, doc, false);
}

void CEditorApp::OnEditCopyMarker()
{
    CEditorDoc* doc = DocumentOr(kNoDocumentToCopy);
    if (!doc || RefuseMarkerRange(*doc))
        return;
    RunOperation("OnEditCopyMarker", OP_COPY_MARKER, doc, false);
}

void CEditorApp::OnEditCut()
{
    CEditorDoc* doc = DocumentOr("Please select an audio file to cut section from.");
    if (!doc || Refuse(SelectionEmpty(*doc), "Sorry, no audio has been selected to cut."))
        return;
    RunOperation("OnEditCut", OP_CUT, doc, true);
}

void CEditorApp::OnEditCutMarker()
{
    CEditorDoc* doc = DocumentOr("Please open an audio file to cut section from.");
    if (!doc || RefuseMarkerRange(*doc))
        return;
    RunOperation("OnEditCutMarker", OP_CUT_MARKER, doc, true);
}

void CEditorApp::OnEditDelete()
{
    CEditorDoc* doc = DocumentOr(kNoDocumentToDelete);
    if (!doc || Refuse(SelectionEmpty(*doc) && !TinyEightBitMonoView(*doc), kNothingToDelete))
        return;
    RunOperation("OnEditDelete", OP_DELETE, doc, true);
}

void CEditorApp::OnEditDeleteMarker()
{
    CEditorDoc* doc = DocumentOr(kNoDocumentToDelete);
    if (!doc || Refuse(!MarkerSet(doc->beginMarker) || !MarkerSet(doc->endMarker), kBothMarkers)
        || Refuse(doc->beginMarker == doc->endMarker && !TinyEightBitMonoView(*doc), kNothingToDelete))
        return;
    RunOperation("OnEditDeleteMarker", OP_DELETE_MARKER, doc, true);
}

void CEditorApp::OnEditPasteInsert()
{
    CEditorDoc* doc = DocumentOr(kNoDocumentToPaste);
    if (!doc || Refuse(ClipboardEmpty(), kClipboardEmpty))
        return;
    RunOperation("OnEditPasteInsert", OP_PASTE_INSERT, doc, true);
}

void CEditorApp::OnEditPasteInsertMarker()
{
    CEditorDoc* doc = DocumentOr(kNoDocumentToPaste);
    if (!doc || Refuse(ClipboardEmpty(), kClipboardEmpty) || Refuse(!MarkerSet(doc->beginMarker), kNoBeginMarker))
        return;
    RunOperation("OnEditPasteInsertMarker", OP_PASTE_INSERT_MARKER, doc, true);
}

void CEditorApp::OnEditPasteOver()
{
    CEditorDoc* doc = DocumentOr(kNoDocumentToPaste);
    if (!doc || Refuse(ClipboardEmpty(), kClipboardEmpty))
        return;
    RunOperation("OnEditPasteOver", AtEndOfData(*doc, doc->selectionStart) ? OP_PASTE_INSERT : OP_PASTE_OVER, doc,
                 true);
}

void CEditorApp::OnEditPasteOverMarker()
{
    CEditorDoc* doc = DocumentOr(kNoDocumentToPaste);
    if (!doc || Refuse(ClipboardEmpty(), kClipboardEmpty) || Refuse(!MarkerSet(doc->beginMarker), kNoBeginMarker))
        return;
    RunOperation("OnEditPasteOverMarker",
                 AtEndOfData(*doc, doc->beginMarker) ? OP_PASTE_INSERT_MARKER : OP_PASTE_OVER_MARKER, doc, true);
}

// The mix pastes look at the clipboard as the other pastes do: an empty one
// is refused before the mix dialog asks for its settings.
void CEditorApp::OnToolsMixPaste()
{
    CEditorDoc* doc = DocumentOr(kNoDocumentToPaste);
    if (!doc || Refuse(ClipboardEmpty(), kClipboardEmpty))
        return;
    RunOperation("OnToolsMixPaste", OP_MIX_PASTE, doc, true);
}

void CEditorApp::OnToolsMixPasteMarker()
{
    CEditorDoc* doc = DocumentOr(kNoDocumentToPaste);
    if (!doc || Refuse(ClipboardEmpty(), kClipboardEmpty) || Refuse(!MarkerSet(doc->beginMarker), kNoBeginMarker))
        return;
    RunOperation("OnToolsMixPasteMarker", ID_EDITOR_EDIT_MARKER_PASTE_MIX, doc, true);
}

void CEditorApp::OnEditUndo()
{
    CEditorDoc* doc = DocumentOr("Please select an audio file to undo last operation on.");
    if (!doc || Refuse(doc->undoCount == 0, "Sorry, undo buffer is empty."))
        return;
    RunOperation("OnEditUndo", OP_UNDO, doc, true);
}

void CEditorApp::OnEditRedo()
{
    CEditorDoc* doc = DocumentOr("Please select an audio file to redo last operation on.");
    if (!doc || Refuse(doc->redoCount == 0, "Sorry, nothing to redo."))
        return;
    RunOperation("OnEditRedo", OP_REDO, doc, true);
}
