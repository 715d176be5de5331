/*
 * Draws a zoom button from three pictures and turns a press into the derived class's Action. The
 * mouse handlers set `pressed` and `hot` and call Invalidate, so that OnPaint picks the picture
 * again, a press winning over hot. The zoom runs on button down, not on release.
 */
#include "MyButtonZoom.h"

#include "EditorApp.h"
#include "EditorView.h"
#include "SkinPictures.h"
#include "platform/PaintDC.h"

using namespace platform;

namespace {

constexpr int kSide = 24;

} // namespace

CMyButtonZoom::CMyButtonZoom(int normalId, int hotId, int pressedId)
{
    LoadSkinBitmap(normalId, &normal);
    LoadSkinBitmap(hotId, &hotPicture);
    LoadSkinBitmap(pressedId, &pressedPicture);
    pictureDC.CreateCompatibleDC(nullptr);
}

bool CMyButtonZoom::Create(CWnd* parent, unsigned id)
{
    return CreateChild(parent, {0, 0, kSide, kSide}, intptr_t(id), WsVisible);
}

void CMyButtonZoom::OnPaint()
{
    CPaintDC dc(this);
    CBitmap* picture = pressed ? &pressedPicture : hot ? &hotPicture : &normal;
    if (!dc.IsValid() || !picture->IsValid())
        return;
    pictureDC.SelectObject(picture);
    dc.BitBlt(0, 0, kSide, kSide, &pictureDC, 0, 0);
    pictureDC.SelectObject(static_cast<CBitmap*>(nullptr));
}

void CMyButtonZoom::Press()
{
    pressed = 1;
    Invalidate();
    // With the capture the release arrives here even when the pointer has left the button, so
    // `pressed` is cleared.
    SetCapture();
    CEditorApp* app = AfxGetApp();
    if (app && app->currentView)
        Action(*app->currentView);
}

void CMyButtonZoom::OnLButtonDown(unsigned, Point)
{
    Press();
}

void CMyButtonZoom::OnLButtonDblClk(unsigned, Point)
{
    // The second click of a quick pair arrives as a double click and has to zoom too.
    Press();
}

void CMyButtonZoom::OnLButtonUp(unsigned, Point)
{
    pressed = 0;
    Invalidate();
    if (GetCapture() == this)
        ReleaseCapture();
}

void CMyButtonZoom::OnHotItemChange(NMBCHOTITEM* item, LRESULT* result)
{
    *result = 0;
    if (!item)
        return;
    if (item->dwFlags & HICF_ENTERING)
        hot = 1;
    else if (item->dwFlags & HICF_LEAVING)
        hot = 0;
    Invalidate();
}
