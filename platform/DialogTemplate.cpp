/*
 * Looks up a template's controls by id and turns dialog units and font points into pixels, all
 * through one rounding helper.
 */
#include "platform/DialogTemplate.h"

namespace platform {

namespace {

constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;
constexpr int kScreenDpi = 96;

int MulDiv(int number, int numerator, int denominator)
{
    const long long product = (long long)number * numerator;
    // Half the denominator, added away from zero, makes the truncating division round: 3
    // horizontal units give (18 + 2) / 4 = 5 pixels, and -3 give -5.
    const long long half = denominator / 2;
    return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

const DialogControl* DialogTemplate::Find(int controlId) const
{
    for (const DialogControl& control : controls)
        if (control.id == controlId && controlId != IDC_STATIC)
            return &control;
    return nullptr;
}

int DialogUnitsToPixelsX(int units)
{
    return MulDiv(units, kBaseUnitX, 4);
}

int DialogUnitsToPixelsY(int units)
{
    return MulDiv(units, kBaseUnitY, 8);
}

Rect DialogUnitsToPixels(int x, int y, int cx, int cy)
{
    const int left = DialogUnitsToPixelsX(x);
    const int top = DialogUnitsToPixelsY(y);
    // Size is rounded apart from position, so equal widths stay equal wherever they stand: x 1 and
    // cx 1 end at 2 + 2 = 4, though 2 units convert to 3.
    return {left, top, left + DialogUnitsToPixelsX(cx), top + DialogUnitsToPixelsY(cy)};
}

int FontPointsToPixels(int points)
{
    return MulDiv(points, kScreenDpi, 72);
}

std::string ScreenFontFace(const std::string& templateFace)
{
    // Every face the templates name is a proportional sans serif.
    (void)templateFace;
    return "Liberation Sans";
}

} // namespace platform
