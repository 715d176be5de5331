/*
 * Draws the two channel captions and the busy picture into bitmaps the caller owns. Each is
 * created at a fixed size, filled and lettered through a memory device context; one that cannot be
 * created is skipped.
 */
#include "ChannelLabelPictures.h"

#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/Font.h"

using namespace platform;

namespace {

constexpr ColorRef kStrip = RGB(220, 220, 220);

// Letters one above the other, centred in a narrow column.
void MakeColumnCaption(CBitmap* picture, int height, const char* letters)
{
    if (!picture->CreateBitmap(7, height))
        return;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(picture);
    dc.FillSolidRect({0, 0, 7, height}, kStrip);
    CFont font;
    font.CreateFont(-9, FW_BOLD, "Arial");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(90, 90, 90));
    int y = 0;
    // Letters start 12 pixels apart: LEFT at 0 to 36 in a height of 59, RIGHT at 0 to 48 in 66.
    for (const char* letter = letters; *letter; ++letter, y += 12) {
        const char text[2] = {*letter, '\0'};
        dc.TextOut(0, y, text);
    }
    // The font is declared after the device context and so destroyed before it; it must be
    // deselected while it still exists.
    dc.SelectObject(static_cast<CFont*>(nullptr));
}

} // namespace

void MakeChannelLabelPictures(CBitmap* left, CBitmap* right, CBitmap* busy)
{
    MakeColumnCaption(left, 59, "LEFT");
    MakeColumnCaption(right, 66, "RIGHT");
    if (!busy->CreateBitmap(102, 20))
        return;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(busy);
    dc.FillSolidRect({0, 0, 102, 20}, RGB(0, 0, 0));
    CFont font;
    font.CreateFont(-12, FW_BOLD, "Arial");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(6, 3, "Working...");
    dc.SelectObject(static_cast<CFont*>(nullptr));
}
