#pragma once

#include <string>

#include "platform/WaveDevices.h"
#include "platform/WaveSink.h"

typedef struct _snd_pcm snd_pcm_t;

namespace platform {

// An ALSA playback device, blocking writes, about a tenth of a second of
// buffering so that the done flags follow what is heard.
class AlsaWaveSink : public WaveSink {
public:
    // Opens and configures the device; the WaveResult of the attempt.
    int Open(const std::string& name, const WaveFormat& format);
    ~AlsaWaveSink() override;

    bool Play(const char* data, uint32_t frames) override;
    uint64_t Pending() override;
    void Drop() override;
    void Flush() override;
    int Close() override;

private:
    snd_pcm_t* pcm = nullptr;
    int blockAlign = 0;
};

} // namespace platform
