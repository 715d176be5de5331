#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/HookSlot.h"
#include "platform/Shell.h"

namespace platform::testing {

// Records every program the layer would start, instead of starting it, and
// answers from a script of errno values (0, success, when the script is empty).
class LaunchRecorder {
public:
    LaunchRecorder();
    ~LaunchRecorder();
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    void Answer(int error); // queued for the next launch
    std::vector<std::vector<std::string>> Launches() const;

private:
    int Record(const std::vector<std::string>& arguments);

    mutable std::mutex lock;
    std::vector<std::vector<std::string>> launches;
    std::deque<int> answers;
    ScopedHook<ProcessLauncher> installed;
};

} // namespace platform::testing
