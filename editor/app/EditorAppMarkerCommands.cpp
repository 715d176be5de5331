// The Markers menu. A marker is moved in both domains at once: its byte
// offset and its peak offset come from the same end of the selection.
#include "EditorApp.h"
#include "EditorDoc.h"
#include "MarkerTimesDialog.h"

namespace {

constexpr const char* kNoDocument = "No audio file loaded to apply markers to.";
constexpr const char* kNoAudioData = "No audio data exists.";

void SetBegin(CEditorDoc& doc, uint32_t byte, uint32_t peak)
{
    doc.beginMarker = byte;
    doc.peakBeginMarker = peak;
}

void SetEnd(CEditorDoc& doc, uint32_t byte, uint32_t peak)
{
    doc.endMarker = byte;
    doc.peakEndMarker = peak;
}

} // namespace

// Every marker command needs a document, and repaints the view after it,
// whether it moved a marker or said why not.
void CEditorApp::EditMarkers(void (*change)(CEditorDoc& doc))
{
    CEditorDoc* doc = DocumentOr(kNoDocument);
    if (!doc)
        return;
    change(*doc);
    RepaintCurrentView();
}

// Setting the begin marker after the end marker swaps the two, so begin
// never lies after end. An unset end marker is all bits set, so it never
// swaps.
void CEditorApp::OnMarkersSetBegin()
{
    EditMarkers([](CEditorDoc& doc) {
        if (Refuse(doc.dataLength == 0, kNoAudioData))
            return;
        if (doc.selectionStart > doc.endMarker) {
            SetBegin(doc, doc.endMarker, doc.peakEndMarker);
            SetEnd(doc, doc.selectionStart, doc.peakSelectionStart);
        } else {
            SetBegin(doc, doc.selectionStart, doc.peakSelectionStart);
        }
    });
}

void CEditorApp::OnMarkersSetEnd()
{
    EditMarkers([](CEditorDoc& doc) {
        if (Refuse(doc.dataLength == 0, kNoAudioData)
            || Refuse(doc.beginMarker == MARKER_NOT_SET, "You must first set a begin marker."))
            return;
        if (doc.selectionStart < doc.beginMarker) {
            SetEnd(doc, doc.beginMarker, doc.peakBeginMarker);
            SetBegin(doc, doc.selectionStart, doc.peakSelectionStart);
        } else {
            SetEnd(doc, doc.selectionStart, doc.peakSelectionStart);
        }
    });
}

void CEditorApp::OnMarkersSetFromSelection()
{
    EditMarkers([](CEditorDoc& doc) {
        if (Refuse(doc.selectionStart == doc.selectionEnd, "Highlighted section does not exist."))
            return;
        SetBegin(doc, doc.selectionStart, doc.peakSelectionStart);
        SetEnd(doc, doc.selectionEnd, doc.peakSelectionEnd);
    });
}

// With both set, the end marker takes the begin marker's place: the user
// keeps one marker rather than none.
void CEditorApp::OnMarkersEraseBegin()
{
    EditMarkers([](CEditorDoc& doc) {
        if (doc.endMarker != MARKER_NOT_SET)
            SetBegin(doc, doc.endMarker, doc.peakEndMarker);
        else
            SetBegin(doc, MARKER_NOT_SET, MARKER_NOT_SET);
        SetEnd(doc, MARKER_NOT_SET, MARKER_NOT_SET);
    });
}

void CEditorApp::OnMarkersEraseEnd()
{
    EditMarkers([](CEditorDoc& doc) { SetEnd(doc, MARKER_NOT_SET, MARKER_NOT_SET); });
}

void CEditorApp::OnMarkersEraseBoth()
{
    EditMarkers([](CEditorDoc& doc) { doc.ClearMarkers(); });
}

void CEditorApp::RunMarkerTimesDialog(CEditorDoc* doc)
{
    CMarkerTimesDialog dialog(*doc);
    dialog.DoModal();
}

void CEditorApp::OnMarkersInputTimes()
{
    CEditorDoc* doc = DocumentOr(kNoDocument);
    if (!doc)
        return;
    RunMarkerTimesDialog(doc);
    RepaintCurrentView();
}
