#include "platform/NullWaveSink.h"

#include <thread>

namespace platform {

bool NullWaveSink::Play(const char*, uint32_t frames)
{
    // Timed from the start of the run of audio, not chunk by chunk, so
    // the wake-up lateness of each sleep does not add up.
    if (!running) {
        running = true;
        start = Clock::now();
        framesSinceStart = 0;
    }
    framesSinceStart += frames;
    const auto due = start + std::chrono::nanoseconds(framesSinceStart * 1000000000ull / uint64_t(sampleRate));
    std::this_thread::sleep_until(due);
    return true;
}

} // namespace platform
