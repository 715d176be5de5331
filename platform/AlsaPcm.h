#pragma once

#include <alsa/asoundlib.h>

#include <string>

#include "platform/WaveDevices.h"

namespace platform {

// A failed snd_pcm_open as a WaveResult; the reason becomes the last error.
int AlsaOpenFailure(int error);

// Opens the named device for the stream, blocking, interleaved, in the
// format, with about `latencyMicroseconds` of buffering: the WaveResult of
// the attempt, and the device in `pcm` when it is WaveOk.
int AlsaOpenPcm(const std::string& name, snd_pcm_stream_t stream, const WaveFormat& format,
                unsigned latencyMicroseconds, snd_pcm_t** pcm);

// Closes the device if open and forgets it: WaveOk, or WaveError with the reason as the last error.
int AlsaClosePcm(snd_pcm_t** pcm);

// The ALSA sample format of a PCM width; false for widths it has none for.
bool AlsaSampleFormat(int bits, snd_pcm_format_t* format);

} // namespace platform
