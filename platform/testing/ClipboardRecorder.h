#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/HookSlot.h"

namespace platform::testing {

// Captures every clipboard copy while it lives; FailAt makes the following
// copies fail at a chosen step (ClipboardOk lets them succeed again).
// A failed copy leaves the clipboard as it was.
class ClipboardRecorder {
public:
    ClipboardRecorder();
    ~ClipboardRecorder();
    ClipboardRecorder(const ClipboardRecorder&) = delete;
    ClipboardRecorder& operator=(const ClipboardRecorder&) = delete;

    void FailAt(int step);
    std::vector<std::string> Copies() const; // the texts that reached the clipboard
    int Attempts() const;

private:
    int Record(const std::string& text);

    mutable std::mutex lock;
    std::vector<std::string> copies;
    int attempts = 0;
    int failingStep = ClipboardOk;
    ScopedHook<ClipboardSink> installed;
};

} // namespace platform::testing
