#pragma once

namespace platform {

// Runs the program: starts Qt, calls init (the application's InitInstance),
// and runs the event loop while init succeeded. Returns the exit code.
int RunApplication(int argc, char** argv, bool (*init)());

} // namespace platform
