/*
 * Opens and closes ALSA PCM devices for playback and capture, turning ALSA's error codes into
 * WaveResults and leaving the reason as the last system error.
 */
#include "platform/AlsaPcm.h"

#include <cerrno>

#include "platform/LastError.h"

namespace platform {

int AlsaOpenFailure(int error)
{
    SetLastSystemError(-error);
    // ALSA returns negated errno values: -EBUSY comes in, is turned back into EBUSY and becomes
    // WaveAllocated.
    switch (-error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return WaveBadDeviceId;
    case EBUSY: return WaveAllocated;
    case ENOMEM: return WaveNoMemory;
    default: return WaveError;
    }
}

int AlsaOpenPcm(const std::string& name, snd_pcm_stream_t stream, const WaveFormat& format,
                unsigned latencyMicroseconds, snd_pcm_t** pcm)
{
    *pcm = nullptr;
    snd_pcm_format_t sampleFormat;
    if (!IsConsistentPcmFormat(format) || !AlsaSampleFormat(format.bitsPerSample, &sampleFormat))
        return WaveBadFormat;
    snd_pcm_t* opened = nullptr;
    int error = snd_pcm_open(&opened, name.c_str(), stream, 0);
    if (error < 0)
        return AlsaOpenFailure(error);
    // The 1 allows ALSA to resample in software when the device lacks the rate.
    error = snd_pcm_set_params(opened, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED, unsigned(format.channels),
                               unsigned(format.sampleRate), 1, latencyMicroseconds);
    // The device is already open here, so it is closed before returning; *pcm stays null and the
    // caller has nothing to release.
    if (error < 0) {
        SetLastSystemError(-error);
        snd_pcm_close(opened);
        return WaveBadFormat;
    }
    *pcm = opened;
    return WaveOk;
}

int AlsaClosePcm(snd_pcm_t** pcm)
{
    if (!*pcm)
        return WaveOk;
    // The pointer is cleared even when closing fails, so a second call returns WaveOk instead of
    // closing the same handle twice.
    const int error = snd_pcm_close(*pcm);
    *pcm = nullptr;
    if (error < 0) {
        SetLastSystemError(-error);
        return WaveError;
    }
    return WaveOk;
}

bool AlsaSampleFormat(int bits, snd_pcm_format_t* format)
{
    switch (bits) {
    case 8: *format = SND_PCM_FORMAT_U8; return true;
    case 16: *format = SND_PCM_FORMAT_S16_LE; return true;
    // Three packed bytes per sample, not 24 bits held in a four-byte word.
    case 24: *format = SND_PCM_FORMAT_S24_3LE; return true;
    case 32: *format = SND_PCM_FORMAT_S32_LE; return true;
    default: return false;
    }
}

} // namespace platform
