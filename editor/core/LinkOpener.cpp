/*
 * Hands the callback from the caller to a worker and on to the GUI thread, the only place it runs.
 */
#include "LinkOpener.h"

#include <thread>

#include "Generic.h"
#include "platform/GuiThread.h"

void LinkOpener::Open(const std::string& target, std::function<void(int result)> done)
{
    // Copies `target` because the detached thread can outlive the caller's string.
    std::thread([target, done = std::move(done)]() mutable {
        const int result = OpenInBrowser(target.c_str());
        platform::PostToGuiThread([done = std::move(done), result] {
            if (done)
                done(result);
        });
    }).detach();
}
