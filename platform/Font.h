#pragma once

#include <string>

namespace platform {

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// A font by face name. A negative height is the character height in pixels;
// a point size is given in tenths of a point at the screen's 96 dots per inch.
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
    bool CreatePointFont(int tenthsOfPoint, const std::string& fontFace)
    {
        return CreateFont(-(tenthsOfPoint * 96 / 720), FW_NORMAL, fontFace);
    }
    void DeleteObject() { made = false; }
    bool IsValid() const { return made; }

    int height = 0;
    int weight = FW_NORMAL;
    std::string face;

private:
    bool made = false;
};

} // namespace platform
