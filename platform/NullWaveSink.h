#pragma once

#include "platform/RealTimePace.h"
#include "platform/WaveSink.h"

namespace platform {

// The sink of a machine without sound: it plays nothing, but takes the
// audio at the pace it would play, so everything that follows the device's
// clock (the cursor, the refills) behaves as with a sound card.
class NullWaveSink : public WaveSink {
public:
    explicit NullWaveSink(int sampleRate) : pace(sampleRate) {}

    bool Play(const char*, uint32_t frames) override
    {
        pace.Await(frames);
        return true;
    }
    uint64_t Pending() override { return 0; }
    void Drop() override { pace.Restart(); }
    void Flush() override { pace.Restart(); }
    int Close() override { return 0; }

private:
    RealTimePace pace;
};

} // namespace platform
