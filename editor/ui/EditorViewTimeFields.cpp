// What the application's commands ask of the view after they move the
// selection: the time fields and the painted selection.
#include "EditorApp.h"
#include "EditorDoc.h"
#include "EditorView.h"
#include "Generic.h"
#include "MainFrm.h"

void CEditorView::UpdateTimeFields()
{
    CEditorApp* app = AfxGetApp();
    const CEditorDoc* doc = GetDocument();
    if (!app || !app->mainFrame || !doc)
        return;
    CMyToolBarLower& bar = app->mainFrame->LowerToolBar();
    char text[32];
    FormatTimeText(doc->selectionStart, uint32_t(doc->bytesPerSecond), text);
    bar.SetStartTime(text);
    FormatTimeText(doc->selectionEnd, uint32_t(doc->bytesPerSecond), text);
    bar.SetEndTime(text);
    const uint32_t length =
        doc->selectionEnd == doc->selectionStart ? doc->dataLength : doc->selectionEnd - doc->selectionStart;
    FormatTimeText(length, uint32_t(doc->bytesPerSecond), text);
    bar.SetLengthTime(text);
}

// The whole view is painted again, which draws the selection where the
// document has it.
void CEditorView::RedrawSelection()
{
    Invalidate();
}
