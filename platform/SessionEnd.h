#pragma once

#include <functional>

namespace platform {

// The end of the user's session (SIGTERM, SIGINT or SIGHUP) reaches the
// program the way a logoff reaches a desktop program: as a request, run on
// the GUI thread from the event loop, to close the main window.
void InstallSessionEndHandler(std::function<void()> onSessionEnd);

// How many session-end signals have arrived so far. A wait that blocks the
// GUI thread (the event loop cannot run the request) watches it to stop
// early. Tests raise one with SignalSessionEnd.
unsigned SessionEndSignals();
void SignalSessionEnd();

} // namespace platform
