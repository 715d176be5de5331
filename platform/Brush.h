#pragma once

#include "platform/Geometry.h"

namespace platform {

// A solid brush for the insides of rectangles and polygons.
class CBrush {
public:
    bool CreateSolidBrush(ColorRef brushColor)
    {
        color = brushColor;
        made = true;
        return true;
    }
    void DeleteObject() { made = false; }
    bool IsValid() const { return made; }

    ColorRef color = 0;

private:
    bool made = false;
};

} // namespace platform
