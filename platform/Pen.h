#pragma once

#include "platform/Geometry.h"

namespace platform {

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DOT = 2;

// A pen for lines and outlines; width 0 draws one pixel wide at any scale.
class CPen {
public:
    bool CreatePen(int penStyle, int penWidth, ColorRef penColor)
    {
        style = penStyle;
        width = penWidth;
        color = penColor;
        made = true;
        return true;
    }
    void DeleteObject() { made = false; }
    bool IsValid() const { return made; }

    int style = PS_SOLID;
    int width = 0;
    ColorRef color = 0;

private:
    bool made = false;
};

} // namespace platform
