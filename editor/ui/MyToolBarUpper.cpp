/*
 * Paints the upper toolbar on plain white: a one-pixel separator picture at each separator item,
 * with the inherited button painting last. The erase handler and the paint handler both lay down
 * the white, so a paint starts from a blank strip either way.
 */
#include "MyToolBarUpper.h"

#include "SkinPictures.h"
#include "ToolBarResources.h"
#include "platform/PaintDC.h"

using namespace platform;

namespace {

constexpr int kLeadingGap = 10;

} // namespace

CMyToolBarUpper::CMyToolBarUpper()
    : CSkinToolBar(IDB_UPPER_NORMAL, IDB_UPPER_HOT, IDB_UPPER_PRESSED, IDB_UPPER_DISABLED, 70, 36)
{
    LoadSkinBitmap(IDB_UPPER_SEPARATOR, &separator);
}

int CMyToolBarUpper::OnEraseBkgnd(CDC* dc)
{
    dc->PatBlt(0, 0, GetClientRect().Width(), GetClientRect().Height(), WHITENESS);
    return 0;
}

void CMyToolBarUpper::OnPaint()
{
    CPaintDC dc(this);
    if (!dc.IsValid())
        return;
    const Rect client = GetClientRect();
    dc.PatBlt(0, 0, client.Width(), client.Height(), WHITENESS);
    SetGap(ID_TOOLBAR_GAP, kLeadingGap);
    // Without a loaded separator picture the strip and its buttons are still painted.
    if (separator.IsValid()) {
        pictureDC.SelectObject(&separator);
        for (int index = 0; index < GetCount(); ++index) {
            if (GetItemID(index) != ID_SEPARATOR)
                continue;
            Rect item;
            GetItemRect(index, &item);
            dc.BitBlt(item.left + 2, item.top + 2, 1, 35, &pictureDC, 0, 0);
        }
        // pictureDC outlives this paint, so it lets go of the separator bitmap here.
        pictureDC.SelectObject(static_cast<CBitmap*>(nullptr));
    }
    PaintButtons(&dc);
}
