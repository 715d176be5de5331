#pragma once

#include <functional>
#include <memory>

#include "platform/HookSlot.h"
#include "platform/MessageBox.h"

class QMessageBox;
class QTimer;

namespace platform::testing {

// While it lives, boxes are the real ones, as the program shows them
// (a recorder in the test's scope is set aside): each box, once its own
// loop runs, is handed to `look` and then answered OK.
class RealBoxes {
public:
    explicit RealBoxes(std::function<void(QMessageBox&)> look);
    ~RealBoxes();
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

    int Seen() const { return seen; }

private:
    void Watch();

    std::function<void(QMessageBox&)> look;
    std::unique_ptr<QTimer> timer;
    int seen = 0;
    ScopedHook<MessageBoxSink> realSink;
};

} // namespace platform::testing
