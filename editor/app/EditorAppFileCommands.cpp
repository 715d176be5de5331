// File New, Save and Save As, and the tag editors of the current file's
// format. File Open is EditorAppFileOpen.cpp.
#include "EditorApp.h"
#include "EditorDoc.h"
#include "FileFormatTable.h"

#include <string>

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

// Each tag editor runs on the document that holds it.
void CEditorApp::RunTagDialog(CEditorDoc* doc, const char* formatCode)
{
    const std::string code = formatCode;
    if (code == "MP3")
        doc->mp3InfoDialog.DoModal();
    else if (code == "WMA")
        doc->wmaInfoDialog.DoModal();
    else if (code == "OGG")
        doc->oggInfoDialog.DoModal();
}
