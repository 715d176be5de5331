#pragma once

#include <cstdint>

namespace platform {

// Window and bitmap geometry in pixels. A rectangle holds its right and
// bottom edges exclusively, as the system's rectangles do.
struct Point {
    int x = 0;
    int y = 0;
};

struct Size {
    int cx = 0;
    int cy = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    void SetEmpty() { left = top = right = bottom = 0; }
    bool operator==(const Rect&) const = default;
};

// A colour as 0x00BBGGRR.
using ColorRef = uint32_t;

constexpr ColorRef RGB(int red, int green, int blue)
{
    return ColorRef(red & 0xFF) | (ColorRef(green & 0xFF) << 8) | (ColorRef(blue & 0xFF) << 16);
}
constexpr int GetRValue(ColorRef color) { return int(color & 0xFF); }
constexpr int GetGValue(ColorRef color) { return int((color >> 8) & 0xFF); }
constexpr int GetBValue(ColorRef color) { return int((color >> 16) & 0xFF); }

} // namespace platform
