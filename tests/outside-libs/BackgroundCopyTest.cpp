#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "BackgroundCopy.h"

TEST(BackgroundCopy, ReportsEachPieceDoneUntilTheEnd)
{
    BackgroundCopy copy(10, [](uint64_t* done) {
        *done += std::min<uint64_t>(3, 10 - *done);
        return true;
    });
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
    BackgroundCopy failing(100, [](uint64_t* done) {
        if (*done == 20) {
            errno = ENOSPC;
            return false;
        }
        *done += 10;
        return true;
    });
    for (uint64_t done = 0; !failing.Ended();)
        done = failing.WaitFor(done + 1);
    errno = 0;
    EXPECT_FALSE(failing.Succeeded());
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(failing.WaitFor(0), 20u);

    std::atomic<bool> release {false};
    BackgroundCopy stopped(100, [&](uint64_t* done) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        *done += 10;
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
    BackgroundCopy copy(100, [](uint64_t* done) {
        *done += 10;
        return true;
    });
    const uint64_t reached = copy.WaitFor(35);
    EXPECT_GE(reached, 40u);
    EXPECT_EQ(reached % 10, 0u);
    EXPECT_EQ(copy.WaitFor(1000), 100u);
    EXPECT_TRUE(copy.Ended());
    EXPECT_TRUE(copy.Succeeded());
}
