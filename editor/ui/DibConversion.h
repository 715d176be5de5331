#pragma once

#include "DibPicture.h"

namespace platform {
class CBitmap;
}

// Between the layer's bitmaps and the 24-bit section form the picture
// helpers work on. An invalid bitmap gives an empty picture.
DibPicture DibFromBitmap(const platform::CBitmap& bitmap);
bool BitmapFromDib(const DibPicture& picture, platform::CBitmap* out);
