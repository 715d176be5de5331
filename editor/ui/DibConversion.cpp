/*
 * Copies pictures one pixel at a time between a platform bitmap and the byte rows of a DibPicture.
 * Row y on one side is row y on the other, so nothing is flipped on the way.
 */
#include "DibConversion.h"

#include "platform/Bitmap.h"

DibPicture DibFromBitmap(const platform::CBitmap& bitmap)
{
    DibPicture picture;
    if (!bitmap.IsValid())
        return picture;
    picture.width = bitmap.Width();
    picture.height = bitmap.Height();
    // A width of 5 needs 15 colour bytes and gives a stride of 16. The padding byte keeps the zero
    // set below.
    const int stride = DibPicture::RowBytes(picture.width);
    picture.bits.assign(size_t(stride) * size_t(picture.height), 0);
    for (int y = 0; y < picture.height; ++y) {
        uint8_t* pixel = picture.bits.data() + size_t(y) * size_t(stride);
        for (int x = 0; x < picture.width; ++x, pixel += 3) {
            const platform::ColorRef color = bitmap.GetPixel(x, y);
            pixel[0] = uint8_t(platform::GetBValue(color));
            pixel[1] = uint8_t(platform::GetGValue(color));
            pixel[2] = uint8_t(platform::GetRValue(color));
        }
    }
    return picture;
}

bool BitmapFromDib(const DibPicture& picture, platform::CBitmap* out)
{
    if (!out->CreateBitmap(picture.width, picture.height))
        return false;
    // The bits must already hold stride times height bytes; nothing here checks it.
    const size_t stride = size_t(DibPicture::RowBytes(picture.width));
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* pixel = picture.bits.data() + size_t(y) * stride;
        for (int x = 0; x < picture.width; ++x, pixel += 3)
            out->SetPixel(x, y, platform::RGB(pixel[2], pixel[1], pixel[0]));
    }
    return true;
}
