#include <gtest/gtest.h>

#include <cstdint>

#include "ViewScale.h"

namespace {

constexpr uint32_t k64MB = 64u << 20;
constexpr uint32_t kBig = 3'000'000'000u;       // past 2^32 / 2
constexpr uint32_t kLargest = 0xFFFFFFFCu;      // the last 16-bit stereo frame start

TEST(ViewScale, PixelToOffsetStaysInsideTheDataAndOnFrames)
{
    struct Case {
        int pixel;
        int width;
        uint32_t viewStart;
        uint32_t viewLength;
        uint32_t limit;
        uint32_t align;
        uint32_t expected;
    };
    const Case cases[] = {
        {0, 400, 0, 0, 0, 4, 0},                              // empty file
        {200, 400, 0, 0, 0, 4, 0},
        {5, 0, 100, 1000, 1000, 4, 100},                      // no wave area: no ratio
        {-3, 400, 100, 1000, 1100, 4, 100},                   // left of the wave area
        {400, 400, 0, 1000, 1000, 4, 1000},                   // right edge is the end
        {1000, 1000, 0, k64MB, k64MB, 4, k64MB},              // single precision ended 4 bytes past this
        {999, 1000, 0, k64MB, k64MB, 4, 67041752},            // 999 * 67108864 / 1000 = 67041755.1
        {997, 997, 0, kBig, kBig, 4, kBig},
        {498, 997, 0, kBig, kBig, 4, 1498495484},             // 1498495486.46 down to a frame
        {1500, 1500, 0, kLargest, kLargest, 4, kLargest},
        {1, 1500, kLargest - 4000, 4000, kLargest, 4, kLargest - 4000},  // 2.67 bytes: the view's first frame
        {100, 100, 900, 200, 1000, 2, 1000},                  // a view reaching past the data is cut at its end
        {50, 100, 1, 9, 10, 1, 5},                            // 8-bit mono: any byte
        {1930, 1930, 0, 1001, 1001, 2, 1000},                 // an odd length ends on the last whole frame
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ViewScale::PixelToOffset(c.pixel, c.width, c.viewStart, c.viewLength, c.limit, c.align), c.expected)
            << "pixel " << c.pixel << " of " << c.width << ", view " << c.viewStart << "+" << c.viewLength;
    }
}

TEST(ViewScale, ByteToPeakFollowsTheDataAndEndsAtThePeakTotal)
{
    // 16-bit stereo: one 4-byte peak block per 32 frames of 4 bytes.
    const uint32_t bigPeaks = kBig / 128 * 4;
    struct Case {
        uint32_t position;
        uint32_t dataLength;
        uint32_t peakTotal;
        uint32_t peakAlign;
        uint32_t expected;
    };
    const Case cases[] = {
        {0, 0, 0, 4, 0},                      // no data
        {500, 1000, 0, 4, 0},                 // data but no peaks yet
        {kBig, kBig, bigPeaks, 4, bigPeaks},
        {kBig / 2, kBig, bigPeaks, 4, bigPeaks / 2},
        {kBig - 4, kBig, bigPeaks, 4, bigPeaks - 4},
        {kLargest, kLargest, 134217724, 4, 134217724},
        {2000, 1000, 32, 4, 32},              // past the data: the last peak
        {999, 1000, 32, 2, 30},               // 31.97 down to a whole mono block
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ViewScale::ByteToPeak(c.position, c.dataLength, c.peakTotal, c.peakAlign), c.expected)
            << c.position << " of " << c.dataLength;
    }
}

TEST(ViewScale, OffsetToPixelMarksPositionsOutsideTheView)
{
    struct Case {
        uint32_t position;
        uint32_t viewStart;
        uint32_t viewEnd;
        int width;
        int expected;
    };
    const Case cases[] = {
        {99, 100, 200, 400, -1},             // before the view
        {201, 100, 200, 400, 401},           // after it
        {100, 100, 200, 400, 0},
        {200, 100, 200, 400, 400},
        {150, 100, 200, 400, 200},
        {100, 100, 100, 400, 0},             // a view of no length
        {kLargest, 0, kLargest, 1930, 1930},
        {kBig, 0, kLargest, 1930, 1348},     // 1348.1
        {kBig, kBig, kBig + 8, 0, 0},        // no wave area
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewScale::OffsetToPixel(c.position, c.viewStart, c.viewEnd, c.width), c.expected) << c.position;
}

TEST(ViewScale, PercentOfNothingIsZero)
{
    EXPECT_EQ(ViewScale::Percent(0, 0), 0);
    EXPECT_EQ(ViewScale::Percent(500, 0), 0);
    EXPECT_EQ(ViewScale::Percent(kBig, kBig), 100);
    EXPECT_EQ(ViewScale::Percent(kBig - 1, kBig), 99);
    EXPECT_EQ(ViewScale::Percent(kLargest / 2, kLargest), 50);
}

} // namespace
