/*
 * Takes the place of the process launcher, logging each argument list and returning the scripted
 * answers in the order they were queued.
 */
#include "platform/testing/LaunchRecorder.h"

#include <chrono>
#include <thread>

namespace platform::testing {

LaunchRecorder::LaunchRecorder()
    : installed(SetProcessLauncher, [this](const std::vector<std::string>& arguments, int) { return Record(arguments); })
{
}

LaunchRecorder::~LaunchRecorder() = default;

int LaunchRecorder::Record(const std::vector<std::string>& arguments)
{
    int delay = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        delay = delayMs;
    }
    // Sleeps without the lock, so other threads can still queue answers or read the log during a
    // slow launch.
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    std::lock_guard<std::mutex> guard(lock);
    // Logged after the delay, so Launches does not show a launch that is still waiting.
    launches.push_back(arguments);
    if (answers.empty())
        return 0;
    const int error = answers.front();
    answers.pop_front();
    return error;
}

void LaunchRecorder::Answer(int error)
{
    std::lock_guard<std::mutex> guard(lock);
    answers.push_back(error);
}

void LaunchRecorder::Delay(int milliseconds)
{
    std::lock_guard<std::mutex> guard(lock);
    delayMs = milliseconds;
}

std::vector<std::vector<std::string>> LaunchRecorder::Launches() const
{
    std::lock_guard<std::mutex> guard(lock);
    return launches;
}

} // namespace platform::testing
