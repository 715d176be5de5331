#include "platform/AlsaWaveSource.h"

#include <alsa/asoundlib.h>

#include <cerrno>

#include "platform/AlsaPcm.h"
#include "platform/CaptureRead.h"

namespace platform {

namespace {

// Long enough to ride out a busy moment of the device's thread before the
// input overruns.
constexpr unsigned kLatencyMicroseconds = 200000;

} // namespace

int AlsaWaveSource::Open(const std::string& name, const WaveFormat& format)
{
    const int result = AlsaOpenPcm(name, SND_PCM_STREAM_CAPTURE, format, kLatencyMicroseconds, &pcm);
    blockAlign = uint32_t(format.blockAlign);
    return result;
}

AlsaWaveSource::~AlsaWaveSource()
{
    Close();
}

bool AlsaWaveSource::Capture(char* data, uint32_t frames)
{
    snd_pcm_t* stream = pcm;
    const CaptureRead read = [stream](char* into, uint32_t count) {
        return long(snd_pcm_readi(stream, into, count));
    };
    // An overrun leaves the stream stopped: prepared again, the next read starts it.
    const CaptureRecover recover = [stream](int error) {
        return error == -EPIPE ? snd_pcm_prepare(stream) : snd_pcm_recover(stream, error, 1);
    };
    return ReadCapturedFrames(read, recover, data, frames, blockAlign);
}

void AlsaWaveSource::Halt()
{
    snd_pcm_drop(pcm);
    snd_pcm_prepare(pcm);
}

int AlsaWaveSource::Close()
{
    return AlsaClosePcm(&pcm);
}

} // namespace platform
