/*
 * Checks the conversion of dialog units and font points to pixels, and the replacement of a font
 * face.
 */
#include <gtest/gtest.h>

#include "platform/DialogTemplate.h"

using namespace platform;

TEST(DialogUnits, ConvertWithTheFixedBaseUnitsRoundingHalfUp)
{
    struct Case {
        int units;
        int x;
        int y;
    };
    // 7 units across give 10.5, rounded up to 11; 7 down give 11.375, rounded down to 11.
    const Case cases[] = {
        {0, 0, 0}, {1, 2, 2}, {7, 11, 11}, {8, 12, 13}, {11, 17, 18}, {54, 81, 88}, {150, 225, 244}, {275, 413, 447},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DialogUnitsToPixelsX(c.units), c.x) << c.units;
        EXPECT_EQ(DialogUnitsToPixelsY(c.units), c.y) << c.units;
    }
    const Rect bar = DialogUnitsToPixels(7, 31, 150, 11);
    EXPECT_EQ(bar, (Rect{11, 50, 236, 68}));
    EXPECT_EQ(FontPointsToPixels(8), 11);
    EXPECT_EQ(ScreenFontFace("Microsoft Sans Serif"), "Liberation Sans");
}
