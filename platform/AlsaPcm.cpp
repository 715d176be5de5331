#include "platform/AlsaPcm.h"

#include <cerrno>

#include "platform/LastError.h"
#include "platform/WaveDevices.h"

namespace platform {

int AlsaOpenFailure(int error)
{
    SetLastSystemError(-error);
    switch (-error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return WaveBadDeviceId;
    case EBUSY: return WaveAllocated;
    case ENOMEM: return WaveNoMemory;
    default: return WaveError;
    }
}

bool AlsaSampleFormat(int bits, snd_pcm_format_t* format)
{
    switch (bits) {
    case 8: *format = SND_PCM_FORMAT_U8; return true;
    case 16: *format = SND_PCM_FORMAT_S16_LE; return true;
    case 24: *format = SND_PCM_FORMAT_S24_3LE; return true;
    case 32: *format = SND_PCM_FORMAT_S32_LE; return true;
    default: return false;
    }
}

} // namespace platform
