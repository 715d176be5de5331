/*
 * Plays the user at modal dialogs: every dialog run is noted by template id and handed to the next
 * queued step, or gets Escape.
 */
#include "platform/testing/ModalScript.h"

#include "platform/testing/WindowSystem.h"

namespace platform::testing {

ModalScript::ModalScript() : installed(SetModalRunner, [this](CDialog& dialog) { Run(dialog); })
{
    EnsureWindowSystem();
}

ModalScript::~ModalScript()
{
    FlushDestroyedWindows();
}

void ModalScript::Then(Step step)
{
    steps.push_back(std::move(step));
}

void ModalScript::Run(CDialog& dialog)
{
    shown.push_back(dialog.Template().id);
    DialogDriver driver(dialog);
    if (steps.empty()) {
        driver.PressEscape();
        return;
    }
    // The step leaves the queue before it runs, so a dialog opened from inside it takes the step
    // after it.
    Step step = std::move(steps.front());
    steps.pop_front();
    step(driver);
}

} // namespace platform::testing
