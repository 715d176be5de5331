/*
 * Keeps copied texts in memory through a sink that leads to Record. One mutex guards the texts,
 * the count and the chosen failure.
 */
#include "platform/testing/ClipboardRecorder.h"

namespace platform::testing {

ClipboardRecorder::ClipboardRecorder()
    : installed(SetClipboardSink, [this](const std::string& text) { return Record(text); })
{
}

// Members are destroyed in reverse order, so the hook, declared last, goes before the state that
// Record uses.
ClipboardRecorder::~ClipboardRecorder() = default;

int ClipboardRecorder::Record(const std::string& text)
{
    std::lock_guard<std::mutex> guard(lock);
    // Counted before the failure check, so failed copies are attempts too.
    ++attempts;
    if (failingStep != ClipboardOk)
        return failingStep;
    copies.push_back(text);
    return ClipboardOk;
}

void ClipboardRecorder::FailAt(int step)
{
    std::lock_guard<std::mutex> guard(lock);
    failingStep = step;
}

std::vector<std::string> ClipboardRecorder::Copies() const
{
    std::lock_guard<std::mutex> guard(lock);
    return copies;
}

int ClipboardRecorder::Attempts() const
{
    std::lock_guard<std::mutex> guard(lock);
    return attempts;
}

} // namespace platform::testing
