/*
 * Takes the place of the message box display: each request is logged and answered at once, from
 * the queued answers first and otherwise with a default that fits its buttons. The log and the
 * answers share one lock, so boxes may come from several threads.
 */
#include "platform/testing/MessageBoxRecorder.h"

namespace platform::testing {

MessageBoxRecorder::MessageBoxRecorder()
    : installed(SetMessageBoxSink, [this](const MessageBoxRequest& r) { return Record(r); })
{
}

MessageBoxRecorder::~MessageBoxRecorder() = default;

int MessageBoxRecorder::Record(const MessageBoxRequest& request)
{
    std::lock_guard<std::mutex> guard(lock);
    boxes.push_back(request);
    if (!answers.empty()) {
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // The low four bits select the buttons. Masking off the rest lets a yes/no box with other
    // style flags still get AnswerYes.
    const unsigned buttons = request.style & 0x0F;
    return (buttons == BoxYesNo || buttons == BoxYesNoCancel) ? AnswerYes : AnswerOk;
}

void MessageBoxRecorder::Answer(int answer)
{
    std::lock_guard<std::mutex> guard(lock);
    answers.push_back(answer);
}

std::vector<MessageBoxRequest> MessageBoxRecorder::Boxes() const
{
    std::lock_guard<std::mutex> guard(lock);
    return boxes;
}

std::vector<std::string> MessageBoxRecorder::Texts() const
{
    std::lock_guard<std::mutex> guard(lock);
    std::vector<std::string> texts;
    for (const MessageBoxRequest& box : boxes)
        texts.push_back(box.text);
    return texts;
}

size_t MessageBoxRecorder::Count() const
{
    std::lock_guard<std::mutex> guard(lock);
    return boxes.size();
}

std::string MessageBoxRecorder::Last() const
{
    std::lock_guard<std::mutex> guard(lock);
    // An empty string can also be the text of a real box; Count tells the two apart.
    return boxes.empty() ? std::string() : boxes.back().text;
}

void MessageBoxRecorder::Clear()
{
    std::lock_guard<std::mutex> guard(lock);
    boxes.clear();
    // Unused answers go too, so they cannot reach a later box.
    answers.clear();
}

} // namespace platform::testing
