/*
 * Posts work to the GUI thread in three settings: a real QCoreApplication whose loop the test
 * turns by hand, no application object, and a task queue in place of the loop.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <thread>

#include "TestArguments.h"
#include "platform/GuiThread.h"
#include "platform/testing/GuiTaskQueue.h"

using namespace platform;

TEST(GuiThread, TaskPostedFromAWorkerRunsOnTheGuiThreadWhenTheLoopTurns)
{
    TestArguments arguments;
    QCoreApplication application(arguments.Count(), arguments.Values());
    ASSERT_TRUE(IsGuiThread());

    std::atomic<bool> workerWasGui{true};
    // These need no atomics: the posted task is expected to write them inside processEvents(), on
    // the thread that also reads them.
    bool ranOnGui = false;
    int runs = 0;
    std::thread worker([&] {
        workerWasGui = IsGuiThread();
        EXPECT_TRUE(PostToGuiThread([&] {
            ranOnGui = IsGuiThread();
            ++runs;
        }));
    });
    worker.join(); // the worker never waited for the GUI thread
    EXPECT_FALSE(workerWasGui);
    EXPECT_EQ(runs, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(ranOnGui);
}

TEST(GuiThread, WithoutAnEventLoopNothingIsQueued)
{
    EXPECT_TRUE(IsGuiThread()); // the main thread stands in
    EXPECT_FALSE(PostToGuiThread([] {}));
}

TEST(GuiThread, TaskQueueStandsInForTheLoop)
{
    platform::testing::GuiTaskQueue queue;
    int runs = 0;
    std::thread([&] {
        EXPECT_FALSE(IsGuiThread());
        PostToGuiThread([&] { ++runs; });
    }).join();
    // The worker has already been joined, so the task's captured `runs` must still be alive here:
    // it is first used by RunPending().
    EXPECT_EQ(queue.Pending(), 1u);
    queue.RunPending();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.Pending(), 0u);
}
