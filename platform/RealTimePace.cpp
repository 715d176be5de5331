/*
 * Sleeps until the run's start plus the length of its frames so far: at 48000 Hz, two calls of 480
 * frames fall due at 10 and 20 ms.
 */
#include "platform/RealTimePace.h"

#include <thread>

namespace platform {

void RealTimePace::Await(uint32_t frames)
{
    if (!running) {
        running = true;
        start = Clock::now();
        framesSinceStart = 0;
    }
    framesSinceStart += frames;
    const auto due = start + std::chrono::nanoseconds(framesSinceStart * 1000000000ull / uint64_t(sampleRate));
    // A due time already past returns at once, so a late caller catches up.
    std::this_thread::sleep_until(due);
}

} // namespace platform
