/*
 * Raises a real SIGTERM and checks that the installed action waits for the event loop to turn.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <csignal>

#include "TestArguments.h"
#include "platform/SessionEnd.h"

TEST(SessionEnd, TerminationSignalRunsTheActionOnTheEventLoop)
{
    TestArguments arguments;
    QCoreApplication app(arguments.Count(), arguments.Values());
    int calls = 0;
    platform::InstallSessionEndHandler([&calls] { ++calls; });

    std::raise(SIGTERM);
    EXPECT_EQ(calls, 0); // nothing runs inside the signal handler
    QElapsedTimer timer;
    timer.start();
    // Ends at the first call, or after five seconds, so a lost signal fails the check below
    // instead of hanging.
    while (calls == 0 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(calls, 1);
}
