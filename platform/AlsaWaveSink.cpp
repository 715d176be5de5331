#include "platform/AlsaWaveSink.h"

#include <alsa/asoundlib.h>

#include "platform/AlsaPcm.h"

namespace platform {

namespace {

// Enough to ride out a busy moment of the device's thread; little enough
// that the done flags (and so the cursor) trail what is heard by no more.
constexpr unsigned kLatencyMicroseconds = 100000;

} // namespace

int AlsaWaveSink::Open(const std::string& name, const WaveFormat& format)
{
    const int result = AlsaOpenPcm(name, SND_PCM_STREAM_PLAYBACK, format, kLatencyMicroseconds, &pcm);
    blockAlign = format.blockAlign;
    return result;
}

AlsaWaveSink::~AlsaWaveSink()
{
    Close();
}

bool AlsaWaveSink::Play(const char* data, uint32_t frames)
{
    while (frames > 0) {
        const snd_pcm_sframes_t written = snd_pcm_writei(pcm, data, frames);
        if (written < 0) {
            // An underrun (the queue ran dry) or a suspend: start again.
            if (snd_pcm_recover(pcm, int(written), 1) < 0)
                return false;
            continue;
        }
        data += written * blockAlign;
        frames -= uint32_t(written);
    }
    return true;
}

uint64_t AlsaWaveSink::Pending()
{
    snd_pcm_sframes_t delay = 0;
    if (snd_pcm_delay(pcm, &delay) < 0 || delay < 0)
        return 0;
    return uint64_t(delay);
}

void AlsaWaveSink::Flush()
{
    // The device starts by itself only once its buffer is full.
    if (snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED && Pending() > 0)
        snd_pcm_start(pcm);
}

void AlsaWaveSink::Drop()
{
    snd_pcm_drop(pcm);
    snd_pcm_prepare(pcm);
}

int AlsaWaveSink::Close()
{
    return AlsaClosePcm(&pcm);
}

} // namespace platform
