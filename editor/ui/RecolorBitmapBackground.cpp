/*
 * Replaces one exact grey in a 24-bit picture with the system's button-face colour, in place. The
 * colour is returned even when there is no picture to change, so a caller can use it either way.
 */
#include "RecolorBitmapBackground.h"

#include <algorithm>

#include "platform/Static.h"

namespace {

constexpr uint8_t kPictureGrey = 192;

void RecolorRow(uint8_t* pixel, int width, platform::ColorRef face)
{
    for (int x = 0; x < width; ++x, pixel += 3) {
        if (pixel[0] != kPictureGrey || pixel[1] != kPictureGrey || pixel[2] != kPictureGrey)
            continue;
        // The bytes of a pixel lie in the order blue, green, red.
        pixel[0] = uint8_t(platform::GetBValue(face));
        pixel[1] = uint8_t(platform::GetGValue(face));
        pixel[2] = uint8_t(platform::GetRValue(face));
    }
}

} // namespace

platform::ColorRef RecolorBitmapBackground(DibPicture* picture)
{
    const platform::ColorRef face = platform::GetSysColor(platform::COLOR_BTNFACE);
    if (!picture || picture->width <= 0 || picture->height <= 0)
        return face;
    // The width check above keeps this divisor from being zero; a buffer holding two and a half
    // rows then counts as two.
    const size_t stride = size_t(DibPicture::RowBytes(picture->width));
    // A picture shorter than its size says is recoloured only as far as it goes.
    const size_t rows = std::min(size_t(picture->height), picture->bits.size() / stride);
    for (size_t row = 0; row < rows; ++row)
        RecolorRow(picture->bits.data() + row * stride, picture->width, face);
    return face;
}
