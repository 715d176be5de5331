/*
 * Gives the shared zoom button its zoom in pictures and runs ZoomIn when pressed.
 */
#include "MyButtonZoomIn.h"

#include "EditorView.h"
#include "SkinPictures.h"

CMyButtonZoomIn::CMyButtonZoomIn() : CMyButtonZoom(IDB_ZOOM_IN_NORMAL, IDB_ZOOM_IN_HOT, IDB_ZOOM_IN_PRESSED) {}

void CMyButtonZoomIn::Action(CEditorView& view)
{
    view.ZoomIn();
}
