#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

// Keeps a device without sound to the pace a sound card would keep: each
// run of audio is timed from its start, not chunk by chunk, so the
// wake-up lateness of each sleep does not add up.
class RealTimePace {
public:
    explicit RealTimePace(int sampleRate) : sampleRate(sampleRate) {}

    // Blocks until `frames` more frames of the run would have passed; the
    // first call after Restart starts a new run now.
    void Await(uint32_t frames);
    void Restart() { running = false; }

private:
    using Clock = std::chrono::steady_clock;

    const int sampleRate;
    bool running = false;
    Clock::time_point start;
    uint64_t framesSinceStart = 0;
};

} // namespace platform
