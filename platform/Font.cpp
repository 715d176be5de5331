/*
 * Converts a point size to the pixel height that CreateFont stores.
 */
#include "platform/Font.h"

#include <cmath>

#include "platform/DeviceContext.h"

namespace platform {

bool CFont::CreatePointFont(int tenthsOfPoint, const std::string& fontFace, CDC* dc)
{
    const int dotsPerInch = dc ? dc->GetDeviceCaps(LOGPIXELSY) : CDC().GetDeviceCaps(LOGPIXELSY);
    // With 72 points to the inch, 120 tenths at 96 dots per inch give 16, passed on as -16.
    const auto pixels = int(std::lround(double(tenthsOfPoint) * dotsPerInch / 720));
    return CreateFont(-pixels, FW_NORMAL, fontFace);
}

} // namespace platform
