#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "TempoKernels.h"

namespace {

uint32_t NaiveSum(const std::vector<int16_t>& a, const std::vector<int16_t>& b, uint32_t from, uint32_t to,
                  uint32_t stride, uint32_t width)
{
    uint32_t sum = 0;
    for (uint32_t h = from; h < to; h += stride)
        for (uint32_t k = 0; k < width; ++k)
            sum += uint32_t(std::abs(int(a[h + k]) - int(b[h + k])));
    return sum;
}

// The plain loop for a full comparison and the strided walk for a skip
// cover the same samples, and the extremes of 16 bits do not wrap.
TEST(TempoKernels, SumOfAbsoluteDifferencesWalksTheChosenSamples)
{
    std::vector<int16_t> a(64), b(64);
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = int16_t(i % 3 == 0 ? 32767 : int(i * 977) % 20000 - 10000);
        b[i] = int16_t(i % 3 == 0 ? -32768 : int(i * 523) % 18000 - 9000);
    }
    struct Case {
        uint32_t from, to, stride, width;
    };
    const Case cases[] = {
        {0, 60, 1, 1}, {5, 55, 1, 1}, {0, 60, 2, 2}, {3, 57, 2, 2}, {4, 60, 6, 2}, {2, 50, 3, 1}, {30, 30, 1, 1},
        {40, 20, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to << " by " << c.stride << " x" << c.width);
        EXPECT_EQ(SumOfAbsoluteDifferences(a.data(), b.data(), c.from, c.to, c.stride, c.width),
                  NaiveSum(a, b, c.from, c.to, c.stride, c.width));
    }
    EXPECT_EQ(SumOfAbsoluteDifferences(a.data(), b.data(), 0, 1, 1, 1), 65535u);
    // The difference is taken in 16 unsigned bits: either order of the
    // extremes gives the full 65535, sixteen samples at a time as well.
    EXPECT_EQ(SumOfAbsoluteDifferences(b.data(), a.data(), 0, 1, 1, 1), 65535u);
    EXPECT_EQ(SumOfAbsoluteDifferences(b.data(), a.data(), 0, 60, 1, 1), NaiveSum(a, b, 0, 60, 1, 1));
}

TEST(TempoKernels, BestFitKeepsTheFirstSmallestAndStopsAtTheLimit)
{
    const std::vector<int16_t> tail = {10, 20, 30};
    //                                      offset: 0   1   2   3   4   5
    const std::vector<int16_t> candidates = {0, 10, 20, 31, 10, 20, 30, 10, 20, 30};
    const BestFitScan full{0, 3, 1, 1, 0};
    EXPECT_EQ(BestFitOffset(tail.data(), candidates.data(), 6, full), 4u); // 4 and 7 both match; 7 is out of range
    EXPECT_EQ(BestFitOffset(tail.data(), candidates.data(), 8, full), 4u);
    // Stop once the best sum is below 2: offset 1 (sum 1) ends the search.
    const BestFitScan early{0, 3, 1, 1, 2};
    EXPECT_EQ(BestFitOffset(tail.data(), candidates.data(), 8, early), 1u);
}

// Over overlaps of many samples the search gives up on a candidate once its
// sum reaches the best so far, and takes the candidates in whatever order
// finds a good bound soonest; it must still pick what a full comparison of
// every candidate in order picks. Small sample values make ties common; two
// exact copies of the tail, at candidates 40 and 1100, make the search that
// stops at an exact match stop at the first; two near copies tie.
TEST(TempoKernels, BestFitOverLongOverlapsPicksWhatAFullSearchPicks)
{
    std::vector<int16_t> tail(1200), candidates(1200 + 2 * 600);
    uint32_t noise = 7;
    for (std::vector<int16_t>* samples : {&tail, &candidates}) {
        for (int16_t& sample : *samples) {
            noise = noise * 1664525u + 1013904223u;
            sample = int16_t(int(noise >> 29) - 4);
        }
    }
    std::vector<int16_t> copies = candidates;
    std::copy(tail.begin(), tail.begin() + 1058, copies.begin() + 40);
    std::copy(tail.begin(), tail.begin() + 1058, copies.begin() + 1100);
    // Two near copies of the first 200 samples, a sample off: the first at
    // its start, so the later one looks better at first, the second near
    // its end. Their sums tie.
    std::vector<int16_t> nearCopies = candidates;
    std::copy(tail.begin(), tail.begin() + 200, nearCopies.begin() + 10);
    std::copy(tail.begin(), tail.begin() + 200, nearCopies.begin() + 220);
    ++nearCopies[10 + 5];
    ++nearCopies[220 + 150];
    const std::vector<int16_t>* const pools[] = {&candidates, &copies, &nearCopies};
    struct Case {
        int pool;
        uint32_t first, to, width, count;
        uint64_t stopBelow;
    };
    const Case cases[] = {
        {0, 0, 1058, 2, 300, 0},  {0, 128, 930, 2, 300, 0}, {0, 0, 529, 1, 600, 1},     {0, 5, 1000, 1, 257, 0},
        {1, 0, 1058, 1, 1200, 1}, {1, 3, 1000, 1, 1200, 0}, {1, 0, 1058, 1, 1200, 9000}, {2, 0, 200, 1, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.to << " x" << c.width << " in pool " << c.pool
                                        << ", stop below " << c.stopBelow);
        const std::vector<int16_t>& pool = *pools[c.pool];
        uint32_t best = UINT32_MAX, expected = 0;
        for (uint32_t i = 0; i < c.count && best >= c.stopBelow; ++i) {
            const std::vector<int16_t> candidate(pool.begin() + i * c.width, pool.end());
            const uint32_t sum = NaiveSum(tail, candidate, c.first, c.to, c.width, c.width);
            if (sum < best) {
                best = sum;
                expected = i;
            }
        }
        const BestFitScan scan{c.first, c.to, c.width, c.width, c.stopBelow};
        EXPECT_EQ(BestFitOffset(tail.data(), pool.data(), c.count, scan), expected);
    }
}

TEST(TempoKernels, CrossFadeOfTheExtremesStaysInRange)
{
    const int16_t low[] = {-32768, -32768, 32767, 32767};
    const int16_t high[] = {-32768, -32768, 32767, 32767};
    const uint16_t falling[] = {32768, 65535};
    const uint16_t rising[] = {32768, 0};
    int16_t out[4];
    CrossFade(low, high, falling, rising, 2, 2, out);
    EXPECT_EQ(out[0], -32768);
    EXPECT_EQ(out[2], 32766);
}

// At 44100 Hz: W 3616, S 617, V 529, maximum single advance 6086.
TEST(TempoKernels, MultipleSpliceShapes)
{
    const SpliceGeometry g{3616, 617, 529, 6086, 308.5f, 264.5f};
    struct Case {
        uint32_t advance, k, e, h, m;
    };
    const Case cases[] = {
        {7232, 0, 1838, 368, 1573}, // tempo 2
        {8556, 1, 1566, 640, 1301}, // the first advance with two loop splices
        {12000, 2, 1827, 379, 1562},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advance);
        const MultiSplice shape = MultiSpliceFor(c.advance, g);
        EXPECT_EQ(shape.k, c.k);
        EXPECT_EQ(shape.e, c.e);
        EXPECT_EQ(shape.h, c.h);
        EXPECT_EQ(shape.m, c.m);
    }
}

} // namespace
