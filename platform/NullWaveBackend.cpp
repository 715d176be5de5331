#include "platform/NullWaveBackend.h"

namespace platform {

int NullWaveBackend::DeviceCount(WaveDirection)
{
    return 1;
}

int NullWaveBackend::ProbeFormat(WaveDirection direction, int device, const WaveFormat& format)
{
    if (device < 0 || device >= DeviceCount(direction))
        return WaveBadDeviceId;
    const bool usable = IsConsistentPcmFormat(format) && (format.bitsPerSample == 8 || format.bitsPerSample == 16)
        && (format.channels == 1 || format.channels == 2);
    return usable ? WaveOk : WaveBadFormat;
}

} // namespace platform
