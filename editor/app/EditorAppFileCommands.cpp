// File New, Save and Save As, and the tag editors of the current file's
// format. File Open is EditorAppFileOpen.cpp.
#include <cstring>

#include "EditorApp.h"
#include "EditorDoc.h"
#include "Generic.h"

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
    char code[8];
    GetFormatCode(doc->documentPath, code);
    const bool tagged = std::strcmp(code, "MP3") == 0 || std::strcmp(code, "WMA") == 0 || std::strcmp(code, "OGG") == 0;
    if (!Refuse(!tagged, "Sorry, only MP3, WMA and OGG files have tag info."))
        RunTagDialog(doc, code);
}
