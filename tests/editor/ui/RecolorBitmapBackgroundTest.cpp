/*
 * Checks RecolorBitmapBackground, which replaces the exact grey 192, 192, 192 in a 24-bit picture
 * with the system's button face colour and returns that colour. Pictures are built from rows of
 * pixels by a helper, and the whole buffer is compared with a second picture built from the
 * expected rows, so stray writes to padding show up too. Empty, shortened and null pictures are
 * tried last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RecolorBitmapBackground.h"
#include "platform/Static.h"
#include "platform/testing/WindowSystem.h"

namespace {

struct Pixel {
    uint8_t r, g, b;
};

// Rows of pixels in a 24-bit section; every padding byte is the picture grey,
// so a recolour that walks rows at the wrong stride changes one of them.
DibPicture Picture(const std::vector<std::vector<Pixel>>& rows)
{
    DibPicture picture;
    picture.height = int(rows.size());
    picture.width = rows.empty() ? 0 : int(rows[0].size());
    // Rows are padded to a multiple of four bytes: one pixel takes 3 bytes and fills 4, five take
    // 15 and fill 16.
    const int stride = DibPicture::RowBytes(picture.width);
    picture.bits.assign(size_t(stride) * rows.size(), 192);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            uint8_t* at = picture.bits.data() + y * size_t(stride) + x * 3;
            // Blue is stored first in a 24-bit bitmap, the reverse of the order in Pixel.
            at[0] = rows[y][x].b;
            at[1] = rows[y][x].g;
            at[2] = rows[y][x].r;
        }
    return picture;
}

} // namespace

TEST(RecolorBitmapBackground, TurnsOnlyExactGreyIntoTheButtonFaceInBlueGreenRedOrder)
{
    platform::testing::EnsureWindowSystem();
    // Read from the system, since the colour varies with the desktop's settings.
    const platform::ColorRef face = platform::GetSysColor(platform::COLOR_BTNFACE);
    const Pixel f{uint8_t(platform::GetRValue(face)), uint8_t(platform::GetGValue(face)),
                  uint8_t(platform::GetBValue(face))};
    const Pixel grey{192, 192, 192};
    // One step off in blue alone: a comparison with any tolerance, or one that skips a channel,
    // would recolour it.
    const Pixel near{192, 192, 191};
    const Pixel red{200, 10, 20};
    struct Case {
        const char* name;
        std::vector<std::vector<Pixel>> before, after;
    };
    const Case cases[] = {
        {"no grey at all", {{red, near}}, {{red, near}}},
        {"one grey pixel", {{grey}}, {{f}}},
        // Widths 1, 2, 3 and 5 leave 1, 2, 3 and 1 padding bytes a row.
        {"two rows of two", {{grey, red}, {near, grey}}, {{f, red}, {near, f}}},
        {"three wide, padded", {{grey, grey, near}, {red, grey, grey}, {grey, near, grey}},
         {{f, f, near}, {red, f, f}, {f, near, f}}},
        {"five wide", {{grey, red, grey, near, grey}, {grey, grey, grey, grey, grey}},
         {{f, red, f, near, f}, {f, f, f, f, f}}},
        {"four wide, no padding", {{near, grey, grey, red}}, {{near, f, f, red}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DibPicture picture = Picture(c.before);
        EXPECT_EQ(RecolorBitmapBackground(&picture), face);
        EXPECT_EQ(picture.bits, Picture(c.after).bits);
    }
}

TEST(RecolorBitmapBackground, LeavesAnEmptyPictureAndStillAnswersTheColour)
{
    platform::testing::EnsureWindowSystem();
    const platform::ColorRef face = platform::GetSysColor(platform::COLOR_BTNFACE);
    DibPicture empty;
    EXPECT_EQ(RecolorBitmapBackground(&empty), face);
    EXPECT_TRUE(empty.bits.empty());
    // A section shorter than its size says: only the rows it has change.
    DibPicture cut = Picture({{{192, 192, 192}}, {{192, 192, 192}}});
    // Two rows of one pixel take 8 bytes. Cutting to 4 leaves the first row whole while the height
    // still says 2, so going by the height would run past the buffer.
    cut.bits.resize(4);
    EXPECT_EQ(RecolorBitmapBackground(&cut), face);
    EXPECT_EQ(cut.bits.size(), 4u);
    EXPECT_EQ(RecolorBitmapBackground(nullptr), face);
}
