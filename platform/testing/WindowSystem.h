#pragma once

namespace platform::testing {

// Starts Qt's application object once for the test program (the offscreen
// platform in the test runs); later calls do nothing.
void EnsureWindowSystem();

// Deletes the windows destroyed since the last turn of the event loop.
void FlushDestroyedWindows();

} // namespace platform::testing
