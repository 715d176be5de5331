#pragma once

#include <alsa/asoundlib.h>

namespace platform {

// A failed snd_pcm_open as a WaveResult; the reason becomes the last error.
int AlsaOpenFailure(int error);

// The ALSA sample format of a PCM width; false for widths it has none for.
bool AlsaSampleFormat(int bits, snd_pcm_format_t* format);

} // namespace platform
