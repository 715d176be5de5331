#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/HookSlot.h"
#include "platform/MessageBox.h"

namespace platform::testing {

// Captures every box shown while it lives and answers from a script; when
// the script is empty a box gets OK (Yes for Yes/No boxes).
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void Answer(int answer); // queued for the next box
    std::vector<MessageBoxRequest> Boxes() const;
    std::vector<std::string> Texts() const;
    size_t Count() const;
    std::string Last() const; // text of the last box, empty when none
    void Clear();

private:
    int Record(const MessageBoxRequest& request);

    mutable std::mutex lock;
    std::vector<MessageBoxRequest> boxes;
    std::deque<int> answers;
    ScopedHook<MessageBoxSink> installed;
};

} // namespace platform::testing
