/*
 * Gives the shared zoom button its zoom out pictures and runs ZoomOut when pressed.
 */
#include "MyButtonZoomOut.h"

#include "EditorView.h"
#include "SkinPictures.h"

CMyButtonZoomOut::CMyButtonZoomOut() : CMyButtonZoom(IDB_ZOOM_OUT_NORMAL, IDB_ZOOM_OUT_HOT, IDB_ZOOM_OUT_PRESSED) {}

void CMyButtonZoomOut::Action(CEditorView& view)
{
    view.ZoomOut();
}
