#include "EditorView.h"

#include "EditorApp.h"
#include "EditorDoc.h"

CEditorView::CEditorView()
{
    if (CEditorApp* app = AfxGetApp()) {
        app->NextViewNumber();
        app->SetCurrentView(this);
    }
}

CEditorView::~CEditorView()
{
    // The application must not keep a view that is gone.
    if (CEditorApp* app = AfxGetApp(); app && app->currentView == this)
        app->SetCurrentView(nullptr);
}

CEditorDoc* CEditorView::GetDocument() const
{
    return static_cast<CEditorDoc*>(platform::CView::GetDocument());
}
