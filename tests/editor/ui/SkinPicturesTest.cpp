/*
 * Loads the editor's skin pictures by resource number and examines the decoded pixels: sizes,
 * drawn button columns, the greyness of disabled strips, and loads that must fail. The tests share
 * a fixture that brings up the window system before a bitmap is made, and small pixel helpers.
 * White counts as background, so a button absent from a strip shows up as an all-white column.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "SkinPictures.h"
#include "platform/Bitmap.h"
#include "platform/testing/WindowSystem.h"

using platform::CBitmap;
using platform::ColorRef;

namespace {

class SkinPicturesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::testing::EnsureWindowSystem(); }
};

bool IsWhite(ColorRef colour)
{
    return platform::GetRValue(colour) == 255 && platform::GetGValue(colour) == 255 && platform::GetBValue(colour) == 255;
}

bool IsGrey(ColorRef colour)
{
    // Only equality of the three channels counts, so black and white pass too and a strip's white
    // background does not count as coloured.
    return platform::GetRValue(colour) == platform::GetGValue(colour)
        && platform::GetGValue(colour) == platform::GetBValue(colour);
}

// True when some pixel of the column [left, left + width) is not white.
bool ColumnIsDrawn(const CBitmap& strip, int left, int width)
{
    for (int x = left; x < left + width; ++x)
        for (int y = 0; y < strip.Height(); ++y)
            if (!IsWhite(strip.GetPixel(x, y)))
                return true;
    return false;
}

TEST_F(SkinPicturesTest, EveryPictureHasItsSizeAndEveryButtonItsColumn)
{
    struct Case {
        int id;
        int width;
        int height;
        int columns; // drawn columns of width / columns pixels each
    };
    const std::vector<Case> cases = {
        {IDB_UPPER_NORMAL, 770, 36, 11},   {IDB_UPPER_HOT, 770, 36, 11},     {IDB_UPPER_PRESSED, 770, 36, 11},
        {IDB_UPPER_DISABLED, 770, 36, 11}, {IDB_UPPER_SEPARATOR, 1, 35, 1},  {IDB_LOWER_NORMAL, 330, 33, 6},
        {IDB_LOWER_HOT, 330, 33, 6},       {IDB_LOWER_PRESSED, 330, 33, 6},  {IDB_LOWER_DISABLED, 330, 33, 6},
        {IDB_LOWER_BACKGROUND, 240, 12, 1}, {IDB_ZOOM_IN_NORMAL, 24, 24, 1}, {IDB_ZOOM_IN_HOT, 24, 24, 1},
        {IDB_ZOOM_IN_PRESSED, 24, 24, 1},  {IDB_ZOOM_OUT_NORMAL, 24, 24, 1}, {IDB_ZOOM_OUT_HOT, 24, 24, 1},
        {IDB_ZOOM_OUT_PRESSED, 24, 24, 1}, {IDB_FULL_VIEW_NORMAL, 24, 24, 1}, {IDB_FULL_VIEW_HOT, 24, 24, 1},
        {IDB_FULL_VIEW_PRESSED, 24, 24, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CBitmap picture;
        // Stops the whole test, not just this case, as the size and pixel checks below need a
        // loaded picture.
        ASSERT_TRUE(LoadSkinBitmap(c.id, &picture));
        EXPECT_EQ(picture.Width(), c.width);
        EXPECT_EQ(picture.Height(), c.height);
        // 770 / 11 gives 70-pixel columns and 330 / 6 gives 55, both without remainder, so the
        // columns reach the strip's right edge.
        const int columnWidth = c.width / c.columns;
        for (int column = 0; column < c.columns; ++column)
            EXPECT_TRUE(ColumnIsDrawn(picture, column * columnWidth, columnWidth)) << "column " << column;
    }
}

// A disabled button must read as unavailable whatever its colours.
TEST_F(SkinPicturesTest, DisabledStripsAreGrey)
{
    for (int id : {IDB_UPPER_DISABLED, IDB_LOWER_DISABLED}) {
        CBitmap strip;
        ASSERT_TRUE(LoadSkinBitmap(id, &strip));
        int coloured = 0;
        for (int x = 0; x < strip.Width(); ++x)
            for (int y = 0; y < strip.Height(); ++y)
                coloured += IsGrey(strip.GetPixel(x, y)) ? 0 : 1;
        EXPECT_EQ(coloured, 0) << id;
    }
}

TEST_F(SkinPicturesTest, UnknownNumbersAndDamagedBytesLoadNothing)
{
    CBitmap picture;
    EXPECT_FALSE(LoadSkinBitmap(369, &picture));
    EXPECT_FALSE(picture.IsValid());
    // The first four bytes are those of a PNG signature and the rest are not, so a loader that
    // looked at those four alone would go on.
    const uint8_t damaged[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
    EXPECT_FALSE(picture.LoadBitmap(damaged, sizeof damaged));
    EXPECT_FALSE(picture.LoadBitmap(nullptr, 0));
}

} // namespace
