#pragma once

#include "platform/Wnd.h"

namespace platform {

class CBitmap;

// A label, or a picture showing a bitmap.
class CStatic : public CWnd {
public:
    // Shows a copy of the bitmap; null clears the picture.
    void SetBitmap(const CBitmap* bitmap);
};

} // namespace platform
