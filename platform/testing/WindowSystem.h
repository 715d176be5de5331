#pragma once

#include <functional>

namespace platform::testing {

// Starts Qt's application object once for the test program (the offscreen
// platform in the test runs); later calls do nothing.
void EnsureWindowSystem();

// Deletes the windows destroyed since the last turn of the event loop.
void FlushDestroyedWindows();

// Turns the event loop until `done` answers true or `milliseconds` pass;
// answers `done`'s last answer. For results posted from other threads.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000);

} // namespace platform::testing
