/*
 * Keeps the application's pointers to the current and the closing document in step with each
 * document's life. The constructor registers the document, closing marks it, and the destructor
 * clears whatever still points to it. An open by path passes the file on to the application's
 * import instead of loading it here.
 */
#include "EditorDoc.h"

#include "EditorApp.h"

CEditorDoc::CEditorDoc()
{
    if (CEditorApp* app = AfxGetApp()) {
        ++app->documentsCreated;
        app->SetCurrentDoc(this);
    }
}

CEditorDoc::~CEditorDoc()
{
    CEditorApp* app = AfxGetApp();
    if (app && app->currentDocument == app->closingDocument)
        app->SetCurrentDoc(nullptr);
    // Not even a busy application may keep a document that is gone.
    if (app && app->currentDocument == this)
        app->currentDocument = nullptr;
    if (app && app->closingDocument == this)
        app->closingDocument = nullptr;
    openedThroughLibrary = 0;
}

bool CEditorDoc::OnOpenDocument(const char* path)
{
    openedThroughLibrary = 1;
    if (CEditorApp* app = AfxGetApp())
        app->CreatePCMVersionOfFile(path);
    // False refuses this document; the import has already been started by now.
    return false;
}

void CEditorDoc::OnCloseDocument()
{
    // Set before the base class closes, so a destructor run from there already finds the mark.
    if (CEditorApp* app = AfxGetApp())
        app->closingDocument = this;
    platform::CDocument::OnCloseDocument();
}
