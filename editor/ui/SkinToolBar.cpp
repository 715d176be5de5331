/*
 * Loads four picture strips and paints a toolbar's buttons from them through one memory context
 * kept as long as the toolbar. PaintButtons lets PictureFor choose the strip and takes the column
 * by counting the buttons already passed. SetGap makes a placeholder a separator, which uses up no
 * column.
 */
#include "SkinToolBar.h"

#include "SkinPictures.h"

using namespace platform;

CSkinToolBar::CSkinToolBar(int normalId, int hotId, int pressedId, int disabledId, int width, int height)
    : pictureWidth(width), pictureHeight(height)
{
    LoadSkinBitmap(normalId, &normal);
    LoadSkinBitmap(hotId, &hot);
    LoadSkinBitmap(pressedId, &pressed);
    LoadSkinBitmap(disabledId, &disabled);
    pictureDC.CreateCompatibleDC(nullptr);
}

void CSkinToolBar::SetGap(unsigned id, int width)
{
    const int index = CommandToIndex(id);
    if (index < 0)
        return;
    unsigned currentId = 0;
    unsigned style = 0;
    int currentWidth = 0;
    GetButtonInfo(index, currentId, style, currentWidth);
    // Each change lays the bar out again; a paint that sets the same gap must
    // not ask for another paint.
    if ((style & TBBS_SEPARATOR) && currentWidth == width)
        return;
    SetButtonInfo(index, id, TBBS_SEPARATOR, width);
}

const CBitmap* CSkinToolBar::PictureFor(unsigned state, bool isHot) const
{
    // The order matters: a disabled or indeterminate button looks disabled even when pressed or
    // hot, and pressed wins over hot.
    if (!(state & TBSTATE_ENABLED) || (state & TBSTATE_INDETERMINATE))
        return &disabled;
    if (state & TBSTATE_PRESSED)
        return &pressed;
    return isHot ? &hot : &normal;
}

void CSkinToolBar::PaintButtons(CDC* dc)
{
    const Size button = GetButtonSize();
    // Centres the picture in its button: 24 pixels in a button of 30 start 3 pixels in.
    const int dx = (button.cx - pictureWidth) / 2;
    const int dy = (button.cy - pictureHeight) / 2;
    const int hotIndex = GetHotItem();
    int painted = 0;
    for (int index = 0; index < GetCount(); ++index) {
        unsigned id = 0;
        unsigned style = 0;
        int width = 0;
        GetButtonInfo(index, id, style, width);
        if (style & TBBS_SEPARATOR)
            continue;
        Rect item;
        GetItemRect(index, &item);
        const CBitmap* picture = PictureFor(GetState(id), index == hotIndex);
        if (picture->IsValid()) {
            pictureDC.SelectObject(const_cast<CBitmap*>(picture));
            dc->BitBlt(item.left + dx, item.top + dy, pictureWidth, pictureHeight, &pictureDC, painted * pictureWidth, 0);
        }
        // Counts buttons, not toolbar items: after a button and a separator, the item at index 2
        // takes column 1. A button whose strip is missing still counts, so the next ones keep
        // their columns.
        ++painted;
    }
    pictureDC.SelectObject(static_cast<CBitmap*>(nullptr));
}
