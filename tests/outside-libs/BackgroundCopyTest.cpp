#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "BackgroundCopy.h"

TEST(BackgroundCopy, ReportsEachPieceDoneUntilTheEnd)
{
    BackgroundCopy copy(10, 3, [](uint64_t, uint64_t) { return true; });
    std::vector<uint64_t> seen {0};
    while (!copy.Ended())
        seen.push_back(copy.WaitFor(seen.back() + 1));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(copy.WaitFor(0), 10u);
    EXPECT_TRUE(copy.Succeeded());
}

// A failed piece ends the copy and its reason reaches the caller's thread;
// a copy stopped by the caller ends short and did not succeed.
TEST(BackgroundCopy, EndsAtAFailureWithItsReasonAndAtAStop)
{
    BackgroundCopy failing(100, 10, [](uint64_t at, uint64_t) {
        if (at == 20) {
            errno = ENOSPC;
            return false;
        }
        return true;
    });
    for (uint64_t done = 0; !failing.Ended();)
        done = failing.WaitFor(done + 1);
    errno = 0;
    EXPECT_FALSE(failing.Succeeded());
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(failing.WaitFor(0), 20u);

    std::atomic<bool> release {false};
    BackgroundCopy stopped(100, 10, [&](uint64_t, uint64_t) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    });
    stopped.Stop();
    release = true;
    for (uint64_t done = 0; !stopped.Ended();)
        done = stopped.WaitFor(done + 1);
    EXPECT_LE(stopped.WaitFor(0), 10u);
    EXPECT_FALSE(stopped.Succeeded());
}

// The caller sleeps until the bytes it asks for are done, or the copy ends
// short of them.
TEST(BackgroundCopy, WaitsForTheBytesAskedFor)
{
    BackgroundCopy copy(100, 10, [](uint64_t, uint64_t) { return true; });
    const uint64_t reached = copy.WaitFor(35);
    EXPECT_GE(reached, 40u);
    EXPECT_EQ(reached % 10, 0u);
    EXPECT_EQ(copy.WaitFor(1000), 100u);
    EXPECT_TRUE(copy.Ended());
    EXPECT_TRUE(copy.Succeeded());
}

// On two threads every piece is copied once, the last one short, and the
// bytes done count only up to the first piece not yet done.
TEST(BackgroundCopy, TwoThreadsCopyEachPieceOnceAndCountFromTheStart)
{
    std::mutex lock;
    std::vector<std::pair<uint64_t, uint64_t>> pieces;
    std::atomic<bool> release {false};
    std::atomic<int> others {0};
    BackgroundCopy copy(
        1000, 7,
        [&](uint64_t at, uint64_t count) {
            while (at == 0 && !release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (at != 0)
                ++others;
            std::lock_guard<std::mutex> guard(lock);
            pieces.emplace_back(at, count);
            return true;
        },
        2);
    while (others < 142)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(copy.WaitFor(0), 0u);
    EXPECT_FALSE(copy.Ended());
    release = true;
    EXPECT_EQ(copy.WaitFor(1000), 1000u);
    EXPECT_TRUE(copy.Succeeded());
    std::sort(pieces.begin(), pieces.end());
    ASSERT_EQ(pieces.size(), 143u);
    for (size_t piece = 0; piece < pieces.size(); ++piece)
        EXPECT_EQ(pieces[piece], std::make_pair(uint64_t(piece * 7), uint64_t(piece < 142 ? 7 : 6)));
}
