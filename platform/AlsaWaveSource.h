#pragma once

#include <string>

#include "platform/WaveDevices.h"
#include "platform/WaveSource.h"

typedef struct _snd_pcm snd_pcm_t;

namespace platform {

// An ALSA capture device, blocking reads, with a fifth of a second of
// buffering for the moments the device's thread comes late.
class AlsaWaveSource : public WaveSource {
public:
    // Opens and configures the device; the WaveResult of the attempt.
    int Open(const std::string& name, const WaveFormat& format);
    ~AlsaWaveSource() override;

    bool Capture(char* data, uint32_t frames) override;
    void Halt() override;
    int Close() override;

private:
    snd_pcm_t* pcm = nullptr;
    uint32_t blockAlign = 0;
};

} // namespace platform
