#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/HookSlot.h"
#include "platform/Shell.h"

namespace platform::testing {

// Records every program the layer would start, instead of starting it, and
// answers from a script of launcher answers (0, success, when the script is
// empty; an errno; minus an exit status), after the delay it was told.
class LaunchRecorder {
public:
    LaunchRecorder();
    ~LaunchRecorder();
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    void Answer(int error); // queued for the next launch
    void Delay(int milliseconds); // every launch takes this long
    std::vector<std::vector<std::string>> Launches() const;

private:
    int Record(const std::vector<std::string>& arguments);

    int delayMs = 0;

    mutable std::mutex lock;
    std::vector<std::vector<std::string>> launches;
    std::deque<int> answers;
    ScopedHook<ProcessLauncher> installed;
};

} // namespace platform::testing
