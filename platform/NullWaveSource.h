#pragma once

#include "platform/RealTimePace.h"
#include "platform/WaveDevices.h"
#include "platform/WaveSource.h"

namespace platform {

// The source of a machine without sound: silence (0x80 for 8-bit samples,
// 0 for wider ones) at the pace a sound card would deliver audio, so a
// recording fills its buffers as it would with one.
class NullWaveSource : public WaveSource {
public:
    explicit NullWaveSource(const WaveFormat& format);

    bool Capture(char* data, uint32_t frames) override;
    void Halt() override { pace.Restart(); }
    int Close() override { return WaveOk; }

private:
    RealTimePace pace;
    const uint32_t blockAlign;
    const char silence;
};

} // namespace platform
