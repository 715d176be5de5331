#include "platform/testing/WindowSystem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace platform::testing {

namespace {

// Ends Qt when the tests are done, while the program's statics still live:
// left to the end of the program, Qt's own would go first and the end of
// the application object would crash.
class QtTeardown : public ::testing::Environment {
public:
    explicit QtTeardown(QApplication* application) : application(application) {}

    void TearDown() override
    {
        FlushDestroyedWindows();
        for (QWidget* window : QApplication::topLevelWidgets())
            delete window;
        delete application;
        application = nullptr;
    }

private:
    QApplication* application;
};

} // namespace

void EnsureWindowSystem()
{
    if (QCoreApplication::instance())
        return;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    ::testing::AddGlobalTestEnvironment(new QtTeardown(new QApplication(argc, argv)));
}

void FlushDestroyedWindows()
{
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool PumpUntil(const std::function<bool()>& done, int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace platform::testing
