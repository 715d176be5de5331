#pragma once

#include <functional>
#include <string>

namespace platform {

// Box styles: buttons in the low nibble, one icon above it.
enum BoxStyle : unsigned {
    BoxOk = 0x00,
    BoxOkCancel = 0x01,
    BoxYesNoCancel = 0x03,
    BoxYesNo = 0x04,
    BoxStop = 0x10,
    BoxQuestion = 0x20,
    BoxWarning = 0x30,
    BoxInformation = 0x40,
};

enum BoxAnswer : int {
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerYes = 6,
    AnswerNo = 7,
};

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    unsigned style = BoxOk;
    bool owned = true; // owned by the main window, or ownerless
};

// Every box of the program goes through one sink: the program's shows a
// real box; tests install one that records the box and scripts the answer.
using MessageBoxSink = std::function<int(const MessageBoxRequest&)>;

// Installs a sink and returns the one it replaces; an empty sink restores the default.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

// The caption boxes get when the caller names none: the program's title.
const std::string& ApplicationTitle();

// Shows a box and returns the answer (a BoxAnswer).
int ShowMessageBox(const std::string& text, unsigned style = BoxInformation);
int ShowMessageBox(const MessageBoxRequest& request);

// The system's sound for a box style (BoxWarning the exclamation). Tests
// hear it through a sink of their own; an empty sink restores the real one.
void MessageBeep(unsigned style);
using BeepSink = std::function<void(unsigned style)>;
BeepSink SetBeepSink(BeepSink sink);

} // namespace platform
