/*
 * Stands in for a sound card with one silent device in each direction. Both open calls first pass
 * device and format through ProbeFormat, then wrap a silent sink or source in the same threaded
 * device class, which is handed the caller's callback and instance.
 */
#include "platform/NullWaveBackend.h"

#include "platform/NullWaveSink.h"
#include "platform/NullWaveSource.h"
#include "platform/ThreadedWaveIn.h"
#include "platform/ThreadedWaveOut.h"

namespace platform {

int NullWaveBackend::DeviceCount(WaveDirection)
{
    return 1;
}

std::string NullWaveBackend::ProductName(WaveDirection direction, int device)
{
    // With a count of one only index 0 passes; -1 or 1 gives an empty name here and
    // WaveBadDeviceId in ProbeFormat.
    if (device < 0 || device >= DeviceCount(direction))
        return {};
    return direction == WaveDirection::Output ? "No sound card (silent output)" : "No sound card (silent input)";
}

int NullWaveBackend::ProbeFormat(WaveDirection direction, int device, const WaveFormat& format)
{
    if (device < 0 || device >= DeviceCount(direction))
        return WaveBadDeviceId;
    const bool usable = IsConsistentPcmFormat(format) && (format.bitsPerSample == 8 || format.bitsPerSample == 16)
        && (format.channels == 1 || format.channels == 2);
    return usable ? WaveOk : WaveBadFormat;
}

int NullWaveBackend::OpenOutput(int device, const WaveFormat& format, WaveOutProc callback, uintptr_t instance,
                                std::unique_ptr<WaveOutDevice>* opened)
{
    // The probe's code is returned unchanged and *opened stays untouched on refusal, so a caller
    // may read it only after WaveOk.
    const int result = ProbeFormat(WaveDirection::Output, device, format);
    if (result != WaveOk)
        return result;
    *opened = std::make_unique<ThreadedWaveOut>(std::make_unique<NullWaveSink>(format.sampleRate), format, callback,
                                                instance);
    return WaveOk;
}

int NullWaveBackend::OpenInput(int device, const WaveFormat& format, WaveInProc callback, uintptr_t instance,
                               std::unique_ptr<WaveInDevice>* opened)
{
    const int result = ProbeFormat(WaveDirection::Input, device, format);
    if (result != WaveOk)
        return result;
    *opened = std::make_unique<ThreadedWaveIn>(std::make_unique<NullWaveSource>(format), format, callback, instance);
    return WaveOk;
}

} // namespace platform
