/*
 * Gives the shared zoom button its full view pictures and runs FullView when pressed.
 */
#include "MyButtonZoomAll.h"

#include "EditorView.h"
#include "SkinPictures.h"

CMyButtonZoomAll::CMyButtonZoomAll() : CMyButtonZoom(IDB_FULL_VIEW_NORMAL, IDB_FULL_VIEW_HOT, IDB_FULL_VIEW_PRESSED) {}

void CMyButtonZoomAll::Action(CEditorView& view)
{
    view.FullView();
}
