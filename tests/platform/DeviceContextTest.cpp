/*
 * Checks bitmaps, memory device contexts and image lists by pixel values. The tests paint known
 * colours, copy them through a context, an image list or scaling, and read single pixels back.
 * Where contexts are used they live in an inner scope, so the pixels are read once the contexts
 * are gone.
 */
#include <gtest/gtest.h>

#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/ImageList.h"

using namespace platform;

namespace {

// Columns of a strip coloured by the image they belong to.
void FillStrip(CBitmap& strip, int imageWidth)
{
    // Integer division makes the bands: with a width of 10, columns 10 to 19 get red 20 and
    // columns 20 to 29 red 40.
    for (int x = 0; x < strip.Width(); ++x)
        for (int y = 0; y < strip.Height(); ++y)
            strip.SetPixel(x, y, RGB(x / imageWidth * 20, 100, 50));
}

} // namespace

TEST(DeviceContext, MemoryContextsCopyBetweenBitmaps)
{
    CBitmap source;
    CBitmap target;
    ASSERT_TRUE(source.CreateBitmap(4, 4));
    ASSERT_TRUE(target.CreateBitmap(8, 8));
    source.SetPixel(1, 2, RGB(1, 2, 3));
    {
        CDC from;
        CDC to;
        from.CreateCompatibleDC(nullptr);
        to.CreateCompatibleDC(nullptr);
        EXPECT_EQ(from.SelectObject(&source), nullptr);
        to.SelectObject(&target);
        to.FillSolidRect({0, 0, 8, 8}, RGB(9, 9, 9));
        EXPECT_TRUE(to.BitBlt(4, 4, 4, 4, &from, 0, 0));
        EXPECT_FALSE(to.BitBlt(0, 0, 4, 4, nullptr, 0, 0));
    }
    // Source pixel (1, 2) moves by the target origin (4, 4) to (5, 6). Pixel (3, 3) lies outside
    // the copy, and (4, 4) takes the source's unpainted corner, which reads black.
    EXPECT_EQ(target.GetPixel(5, 6), RGB(1, 2, 3));
    EXPECT_EQ(target.GetPixel(3, 3), RGB(9, 9, 9));
    EXPECT_EQ(target.GetPixel(4, 4), RGB(0, 0, 0));
    EXPECT_EQ(target.GetPixel(99, 0), 0u) << "outside the bitmap";
    EXPECT_FALSE(CBitmap().CreateBitmap(0, 5));
}

TEST(DeviceContext, ImageListsCutWholeImagesAndHonourTheMaskColour)
{
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(47, 6));
    FillStrip(strip, 10);
    strip.SetPixel(12, 3, RGB(0, 255, 255));
    CImageList images;
    ASSERT_TRUE(images.Create(10, 6));
    EXPECT_EQ(images.Add(strip, RGB(0, 255, 255)), 0);
    EXPECT_EQ(images.GetImageCount(), 4) << "the last 7 columns make no image";

    CBitmap canvas;
    ASSERT_TRUE(canvas.CreateBitmap(10, 6));
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&canvas);
        dc.FillSolidRect({0, 0, 10, 6}, RGB(7, 7, 7));
        // Index 1 is cut from columns 10 to 19, so the strip's mask pixel (12, 3) falls at (2, 3).
        // Four images end at index 3, so index 4 is refused.
        EXPECT_TRUE(images.Draw(&dc, 1, {0, 0}));
        EXPECT_FALSE(images.Draw(&dc, 4, {0, 0}));
    }
    EXPECT_EQ(canvas.GetPixel(0, 0), RGB(20, 100, 50));
    EXPECT_EQ(canvas.GetPixel(2, 3), RGB(7, 7, 7)) << "the mask colour lets the canvas through";
}

TEST(DeviceContext, ScaledCopiesKeepFlatColours)
{
    CBitmap source;
    ASSERT_TRUE(source.CreateBitmap(9, 4));
    FillStrip(source, 3);
    CBitmap scaled;
    ASSERT_TRUE(scaled.CreateScaled(source, 9, 8));
    EXPECT_EQ(scaled.Height(), 8);
    // Column 4 lies in the band of columns 3 to 5, where 4 / 3 * 20 gives red 20.
    EXPECT_EQ(scaled.GetPixel(4, 5), RGB(20, 100, 50));
}
