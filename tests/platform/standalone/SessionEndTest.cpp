#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <csignal>

#include "platform/SessionEnd.h"

TEST(SessionEnd, TerminationSignalRunsTheActionOnTheEventLoop)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    int calls = 0;
    platform::InstallSessionEndHandler([&calls] { ++calls; });

    std::raise(SIGTERM);
    EXPECT_EQ(calls, 0); // nothing runs inside the signal handler
    QElapsedTimer timer;
    timer.start();
    while (calls == 0 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(calls, 1);
}
