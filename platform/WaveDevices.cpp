/*
 * Sends the wave device questions to one backend: the installed one, or else the system's, chosen
 * on first use. The installed pointer is read and swapped under a lock, and each caller holds a
 * shared_ptr of its own, so a backend replaced during a call lives until that call is through. PCM
 * formats are derived and checked here too, without a device.
 */
#include "platform/WaveDevices.h"

#include <mutex>

#include "platform/AlsaWaveBackend.h"
#include "platform/NullWaveBackend.h"

namespace platform {

namespace {

std::mutex backendLock;
std::shared_ptr<WaveBackend> installed;

std::shared_ptr<WaveBackend> SystemBackend()
{
    // Decided once: a sound card does not come and go during a run.
    static const std::shared_ptr<WaveBackend> system = AlsaWaveBackend::MachineHasSound()
        ? std::shared_ptr<WaveBackend>(std::make_shared<AlsaWaveBackend>())
        : std::shared_ptr<WaveBackend>(std::make_shared<NullWaveBackend>());
    return system;
}

} // namespace

std::shared_ptr<WaveBackend> CurrentWaveBackend()
{
    {
        std::lock_guard<std::mutex> guard(backendLock);
        if (installed)
            return installed;
    }
    // Outside the lock, so the first look for a sound card does not hold up SetWaveBackend.
    return SystemBackend();
}

WaveFormat MakePcmFormat(int sampleRate, int bitsPerSample, int channels)
{
    // 16 bits in stereo make 2 * 2 = 4 bytes, and at 44100 Hz 176400 bytes per second.
    const int blockAlign = channels * (bitsPerSample / 8);
    const int64_t bytesPerSecond = int64_t(sampleRate) * blockAlign;
    // A rate too large to count in bytes per second leaves a format no device takes.
    const bool countable = bytesPerSecond >= INT32_MIN && bytesPerSecond <= INT32_MAX;
    // The 0 disagrees with the real product, so IsConsistentPcmFormat turns such a format down.
    return {channels, sampleRate, bitsPerSample, blockAlign, countable ? int(bytesPerSecond) : 0};
}

bool IsConsistentPcmFormat(const WaveFormat& format)
{
    return format.channels > 0 && format.sampleRate > 0 && format.bitsPerSample > 0
        && format.bitsPerSample % 8 == 0 && format.blockAlign == format.channels * (format.bitsPerSample / 8)
        && int64_t(format.bytesPerSecond) == int64_t(format.sampleRate) * format.blockAlign;
}

int WaveDeviceCount(WaveDirection direction)
{
    return CurrentWaveBackend()->DeviceCount(direction);
}

std::string WaveDeviceName(WaveDirection direction, int device)
{
    return CurrentWaveBackend()->ProductName(direction, device);
}

int ProbeWaveFormat(WaveDirection direction, int device, const WaveFormat& format)
{
    return CurrentWaveBackend()->ProbeFormat(direction, device, format);
}

std::shared_ptr<WaveBackend> SetWaveBackend(std::shared_ptr<WaveBackend> backend)
{
    std::lock_guard<std::mutex> guard(backendLock);
    // `backend` now holds the previous one, null if none was installed.
    std::swap(installed, backend);
    return backend;
}

} // namespace platform
