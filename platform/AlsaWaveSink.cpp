#include "platform/AlsaWaveSink.h"

#include <alsa/asoundlib.h>

#include "platform/AlsaPcm.h"
#include "platform/LastError.h"

namespace platform {

namespace {

// Enough to ride out a busy moment of the device's thread; little enough
// that the done flags (and so the cursor) trail what is heard by no more.
constexpr unsigned kLatencyMicroseconds = 100000;

} // namespace

int AlsaWaveSink::Open(const std::string& name, const WaveFormat& format)
{
    snd_pcm_format_t sampleFormat;
    if (!IsConsistentPcmFormat(format) || !AlsaSampleFormat(format.bitsPerSample, &sampleFormat))
        return WaveBadFormat;
    int error = snd_pcm_open(&pcm, name.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
    if (error < 0) {
        pcm = nullptr;
        return AlsaOpenFailure(error);
    }
    error = snd_pcm_set_params(pcm, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED, unsigned(format.channels),
                               unsigned(format.sampleRate), 1, kLatencyMicroseconds);
    if (error < 0) {
        SetLastSystemError(-error);
        snd_pcm_close(pcm);
        pcm = nullptr;
        return WaveBadFormat;
    }
    blockAlign = format.blockAlign;
    return WaveOk;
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
    if (!pcm)
        return WaveOk;
    const int error = snd_pcm_close(pcm);
    pcm = nullptr;
    if (error < 0) {
        SetLastSystemError(-error);
        return WaveError;
    }
    return WaveOk;
}

} // namespace platform
