#pragma once

#include <chrono>

#include "platform/WaveSink.h"

namespace platform {

// The sink of a machine without sound: it plays nothing, but takes the
// audio at the pace it would play, so everything that follows the device's
// clock (the cursor, the refills) behaves as with a sound card.
class NullWaveSink : public WaveSink {
public:
    explicit NullWaveSink(int sampleRate) : sampleRate(sampleRate) {}

    bool Play(const char* data, uint32_t frames) override;
    uint64_t Pending() override { return 0; }
    void Drop() override { running = false; }
    void Flush() override { running = false; }
    int Close() override { return 0; }

private:
    using Clock = std::chrono::steady_clock;

    const int sampleRate;
    bool running = false;
    Clock::time_point start;
    uint64_t framesSinceStart = 0;
};

} // namespace platform
