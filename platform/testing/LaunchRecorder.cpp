#include "platform/testing/LaunchRecorder.h"

namespace platform::testing {

LaunchRecorder::LaunchRecorder()
    : installed(SetProcessLauncher, [this](const std::vector<std::string>& arguments) { return Record(arguments); })
{
}

LaunchRecorder::~LaunchRecorder() = default;

int LaunchRecorder::Record(const std::vector<std::string>& arguments)
{
    std::lock_guard<std::mutex> guard(lock);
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

std::vector<std::vector<std::string>> LaunchRecorder::Launches() const
{
    std::lock_guard<std::mutex> guard(lock);
    return launches;
}

} // namespace platform::testing
