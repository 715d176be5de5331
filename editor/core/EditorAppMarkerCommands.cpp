// The Markers menu. A marker is moved in both domains at once: its byte
// offset and its peak offset come from the same end of the selection.
#include "EditorApp.h"
#include "EditorDoc.h"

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

// Setting the begin marker after the end marker swaps the two, so begin
// never lies after end. An unset end marker is all bits set, so it never
// swaps.
void CEditorApp::OnMarkersSetBegin()
{
    CEditorDoc* doc = DocumentOr(kNoDocument);
    if (!doc)
        return;
    if (!Refuse(doc->dataLength == 0, kNoAudioData)) {
        if (doc->selectionStart > doc->endMarker) {
            SetBegin(*doc, doc->endMarker, doc->peakEndMarker);
            SetEnd(*doc, doc->selectionStart, doc->peakSelectionStart);
        } else {
            SetBegin(*doc, doc->selectionStart, doc->peakSelectionStart);
        }
    }
    RepaintCurrentView();
}

void CEditorApp::OnMarkersSetEnd()
{
    CEditorDoc* doc = DocumentOr(kNoDocument);
    if (!doc)
        return;
    if (!Refuse(doc->dataLength == 0, kNoAudioData)
        && !Refuse(doc->beginMarker == MARKER_NOT_SET, "You must first set a begin marker.")) {
        if (doc->selectionStart < doc->beginMarker) {
            SetEnd(*doc, doc->beginMarker, doc->peakBeginMarker);
            SetBegin(*doc, doc->selectionStart, doc->peakSelectionStart);
        } else {
            SetEnd(*doc, doc->selectionStart, doc->peakSelectionStart);
        }
    }
    RepaintCurrentView();
}

void CEditorApp::OnMarkersSetFromSelection()
{
    CEditorDoc* doc = DocumentOr(kNoDocument);
    if (!doc)
        return;
    if (!Refuse(doc->selectionStart == doc->selectionEnd, "Highlighted section does not exist.")) {
        SetBegin(*doc, doc->selectionStart, doc->peakSelectionStart);
        SetEnd(*doc, doc->selectionEnd, doc->peakSelectionEnd);
    }
    RepaintCurrentView();
}

// With both set, the end marker takes the begin marker's place: the user
// keeps one marker rather than none.
void CEditorApp::OnMarkersEraseBegin()
{
    CEditorDoc* doc = DocumentOr(kNoDocument);
    if (!doc)
        return;
    if (doc->endMarker != MARKER_NOT_SET) {
        SetBegin(*doc, doc->endMarker, doc->peakEndMarker);
        SetEnd(*doc, MARKER_NOT_SET, MARKER_NOT_SET);
    } else {
        SetBegin(*doc, MARKER_NOT_SET, MARKER_NOT_SET);
    }
    RepaintCurrentView();
}

void CEditorApp::OnMarkersEraseEnd()
{
    CEditorDoc* doc = DocumentOr(kNoDocument);
    if (!doc)
        return;
    SetEnd(*doc, MARKER_NOT_SET, MARKER_NOT_SET);
    RepaintCurrentView();
}

void CEditorApp::OnMarkersEraseBoth()
{
    CEditorDoc* doc = DocumentOr(kNoDocument);
    if (!doc)
        return;
    doc->ClearMarkers();
    RepaintCurrentView();
}

void CEditorApp::OnMarkersInputTimes()
{
    CEditorDoc* doc = DocumentOr(kNoDocument);
    if (!doc)
        return;
    RunMarkerTimesDialog(doc);
    RepaintCurrentView();
}
