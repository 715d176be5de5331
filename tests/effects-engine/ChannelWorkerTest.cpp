/*
 * Checks that a set event holds one signal at most, and that a worker thread runs its callback
 * once for each wake it is waited on, then runs it inline once stopped. A worker that was never
 * started must not make a caller block.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AutoResetEvent.h"
#include "ChannelWorker.h"

namespace {

TEST(SorvexAutoResetEvent, TwoSetsBeforeAWaitAreOneSignal)
{
    CAutoResetEvent event;
    event.Set();
    event.Set();
    event.Wait();
    std::atomic<bool> released{false};
    std::thread waiter([&] {
        event.Wait();
        released = true;
    });
    // A slow machine can only hide a second release here, never fail the check wrongly.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(released) << "the second set must not have been kept";
    event.Set();
    waiter.join();
    EXPECT_TRUE(released);
}

TEST(SorvexChannelWorker, RunsEachWakeOnceAndStopsOnRequest)
{
    int runs = 0;
    CChannelWorker worker;
    ASSERT_TRUE(worker.Start([&] { ++runs; }));
    for (int i = 0; i < 100; ++i) {
        worker.Wake();
        worker.WaitDone();
    }
    worker.Stop();
    EXPECT_EQ(runs, 100);
    EXPECT_FALSE(worker.IsRunning());
    // A stopped worker runs inline and never waits.
    worker.Wake();
    worker.WaitDone();
    EXPECT_EQ(runs, 101);
}

TEST(SorvexChannelWorker, WithoutAThreadNothingIsWaitedOn)
{
    CChannelWorker never;
    never.Wake();
    never.WaitDone();
    never.Stop();
    EXPECT_FALSE(never.IsRunning());
}

} // namespace
