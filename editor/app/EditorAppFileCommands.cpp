// File New, Save and Save As, and the tag editors of the current file's
// format. File Open is EditorAppFileOpen.cpp.
#include "EditorApp.h"
#include "EditorDoc.h"
#include "FileFormatTable.h"

void CEditorApp::OnFileNew()
{
    pendingImport = 0;
    OpenDocumentFile(nullptr);
    if (currentDocument)
        ShowAudioQuality(currentDocument->sampleRate, currentDocument->channels, currentDocument->bitsPerSample);
}

void CEditorApp::OnFileSave()
{
    if (CEditorDoc* doc = DocumentOr("Sorry, nothing to save."))
        doc->SaveDocument();
}

void CEditorApp::OnFileSaveAs()
{
    if (CEditorDoc* doc = DocumentOr("Sorry, nothing to save."))
        doc->SaveDocumentAs();
}

void CEditorApp::OnEditTagInfo()
{
    CEditorDoc* doc = DocumentOr("Please open an audio file first.");
    if (!doc)
        return;
    const FileFormat& format = FileFormatTable::ForPath(doc->documentPath);
    if (!Refuse(!format.HasTags(), "Sorry, only MP3, WMA and OGG files have tag info."))
        RunTagDialog(doc, format.code);
}
