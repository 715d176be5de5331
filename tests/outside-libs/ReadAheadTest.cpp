/*
 * Checks a reader that gets blocks from a callback and hands them out through Next until it
 * returns null. The source's bytes follow from their position and it counts its calls, which shows
 * order and read-ahead. It is passed by std::ref, so its counters stay readable after the inner
 * scope ends the reader.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <vector>

#include "ReadAhead.h"

namespace {

// A source of `total` counting bytes whose read of block `failAt` (from 0)
// fails with EIO.
struct CountingSource {
    size_t total;
    size_t failAt = size_t(-1);
    size_t at = 0;
    size_t reads = 0;

    bool operator()(uint8_t* into, size_t bytes)
    {
        // Compares the index before this call is counted, so failAt 2 lets reads 0 and 1 through.
        if (reads++ == failAt) {
            errno = EIO;
            return false;
        }
        for (size_t i = 0; i < bytes; ++i)
            into[i] = uint8_t(at + i);
        at += bytes;
        return true;
    }
};

std::vector<uint8_t> TakeAll(ReadAhead& ahead, std::vector<size_t>* sizes)
{
    std::vector<uint8_t> out;
    size_t bytes = 0;
    while (const uint8_t* block = ahead.Next(&bytes)) {
        sizes->push_back(bytes);
        out.insert(out.end(), block, block + bytes);
    }
    return out;
}

} // namespace

TEST(ReadAhead, HandsOnEveryBlockInOrderTheLastOneShorter)
{
    struct Case {
        size_t total;
        size_t block;
        std::vector<size_t> sizes;
    };
    for (const Case& c : {Case {10, 4, {4, 4, 2}}, Case {8, 4, {4, 4}}, Case {3, 4, {3}}, Case {0, 4, {}},
                          Case {1000, 7, {}}}) {
        SCOPED_TRACE(c.total);
        CountingSource source {c.total};
        std::vector<size_t> sizes;
        std::vector<uint8_t> bytes;
        {
            ReadAhead ahead(c.total, c.block, std::ref(source));
            bytes = TakeAll(ahead, &sizes);
        }
        ASSERT_EQ(bytes.size(), c.total);
        for (size_t i = 0; i < bytes.size(); ++i)
            ASSERT_EQ(bytes[i], uint8_t(i)) << i;
        // An empty list leaves the sizes unchecked, as for 1000 bytes by 7.
        if (!c.sizes.empty()) {
            EXPECT_EQ(sizes, c.sizes);
        }
        // Rounds up: 10 bytes by 4 take (10 + 3) / 4 = 3 reads, 0 bytes take none.
        EXPECT_EQ(source.reads, (c.total + c.block - 1) / c.block);
    }
}

// The blocks read before a failure still come, then none, with the read's
// reason; a reader stopped early reads no further than one block ahead.
TEST(ReadAhead, EndsAtAFailedReadWithItsReasonAndStopsWhenLeft)
{
    CountingSource failing {40, 2};
    std::vector<size_t> sizes;
    {
        ReadAhead ahead(40, 4, std::ref(failing));
        // Reads 0 and 1 give 2 * 4 bytes.
        EXPECT_EQ(TakeAll(ahead, &sizes).size(), 8u);
        // Starts from values the failed Next must change, so leftovers can't pass.
        size_t bytes = 1;
        errno = 0;
        EXPECT_EQ(ahead.Next(&bytes), nullptr);
        EXPECT_EQ(errno, EIO);
        EXPECT_EQ(bytes, 0u);
    }

    CountingSource left {4000};
    {
        ReadAhead ahead(4000, 4, std::ref(left));
        size_t bytes = 0;
        ASSERT_NE(ahead.Next(&bytes), nullptr);
    }
    EXPECT_LE(left.reads, 2u);
}
