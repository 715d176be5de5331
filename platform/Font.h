#pragma once

#include <string>

namespace platform {

class CDC;

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// A font by face name. A negative height is the character height in pixels;
// a point size is given in tenths of a point. A face of a family's style
// ("Arial Bold") is that style of the family, as the system matches it.
class CFont {
public:
    bool CreateFont(int fontHeight, int fontWeight, const std::string& fontFace)
    {
        height = fontHeight;
        weight = fontWeight;
        face = fontFace;
        made = true;
        return true;
    }
    // The height at the dots per inch of `dc` (the screen when null), rounded.
    bool CreatePointFont(int tenthsOfPoint, const std::string& fontFace, CDC* dc = nullptr);
    void DeleteObject() { made = false; }
    bool IsValid() const { return made; }

    int height = 0;
    int weight = FW_NORMAL;
    std::string face;

private:
    bool made = false;
};

} // namespace platform
