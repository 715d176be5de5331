#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/Dialog.h"
#include "platform/HookSlot.h"
#include "platform/testing/DialogDriver.h"

namespace platform::testing {

// Stands in for the user at modal dialogs while it lives: each DoModal
// takes the next queued step, which sets controls and presses buttons
// through a driver. A dialog met with no step queued is cancelled, as
// Escape would. It records the template id of every dialog shown.
class ModalScript {
public:
    using Step = std::function<void(DialogDriver&)>;

    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    void Then(Step step);
    // The template ids of the dialogs shown, in order.
    const std::vector<int>& Shown() const { return shown; }
    size_t Pending() const { return steps.size(); }

private:
    void Run(CDialog& dialog);

    std::deque<Step> steps;
    std::vector<int> shown;
    ScopedHook<ModalRunner> installed;
};

} // namespace platform::testing
