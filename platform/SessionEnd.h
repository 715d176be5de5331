#pragma once

#include <functional>

namespace platform {

// The end of the user's session (SIGTERM, SIGINT or SIGHUP) reaches the
// program the way a logoff reaches a desktop program: as a request, run on
// the GUI thread from the event loop, to close the main window.
void InstallSessionEndHandler(std::function<void()> onSessionEnd);

} // namespace platform
