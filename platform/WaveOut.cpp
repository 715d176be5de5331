/*
 * Turns the waveOut calls into calls on the output device behind the handle. waveOutOpen has the
 * current backend make the device and registers its pointer; the other device calls refuse a
 * pointer that is not registered before following it. waveOutClose ends that registration and
 * deletes the device. The clock call at the end uses no device.
 */
#include "platform/WaveOut.h"

#include <memory>

#include "platform/Clock.h"
#include "platform/WaveBackend.h"
#include "platform/WaveHandles.h"
#include "platform/WaveOutDevice.h"

namespace platform {

namespace {

WaveHandles openHandles;

bool IsOpen(HWAVEOUT device)
{
    return openHandles.Contains(device);
}

// Pause, restart and reset: WaveOk once done, whatever the device holds.
int Steer(HWAVEOUT device, void (WaveOutDevice::*step)())
{
    if (!IsOpen(device))
        return WaveInvalidHandle;
    (device->*step)();
    return WaveOk;
}

} // namespace

int waveOutOpen(HWAVEOUT* device, int deviceId, const WaveFormat& format, WaveOutProc callback, uintptr_t instance)
{
    if (!device)
        return WaveInvalidParameter;
    *device = nullptr;
    // A failed open leaves the caller's handle null, as it was set above.
    std::unique_ptr<WaveOutDevice> opened;
    const int result = CurrentWaveBackend()->OpenOutput(deviceId, format, callback, instance, &opened);
    if (result != WaveOk)
        return result;
    *device = opened.release();
    // The unique_ptr has let go, so the device lives until waveOutClose deletes it.
    openHandles.Add(*device);
    return WaveOk;
}

int waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header)
{
    if (!IsOpen(device))
        return WaveInvalidHandle;
    // Only the header's flags change; the handle is checked, but the device is not told.
    return PrepareWaveHeader(header);
}

int waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header)
{
    if (!IsOpen(device))
        return WaveInvalidHandle;
    return UnprepareWaveHeader(header);
}

int waveOutWrite(HWAVEOUT device, WAVEHDR* header)
{
    if (!IsOpen(device))
        return WaveInvalidHandle;
    if (!header)
        return WaveInvalidParameter;
    return device->Write(header);
}

int waveOutPause(HWAVEOUT device)
{
    return Steer(device, &WaveOutDevice::Pause);
}

int waveOutRestart(HWAVEOUT device)
{
    return Steer(device, &WaveOutDevice::Restart);
}

int waveOutReset(HWAVEOUT device)
{
    return Steer(device, &WaveOutDevice::Reset);
}

int waveOutClose(HWAVEOUT device)
{
    if (!IsOpen(device))
        return WaveInvalidHandle;
    const int result = device->Close();
    // Headers are still queued, so the handle stays usable; after any other result, even a
    // failure, it is finished.
    if (result == WaveStillPlaying)
        return result;
    // Unregistered before the delete, so no lookup finds a device already freed.
    openHandles.Remove(device);
    delete device;
    return result;
}

uint32_t timeGetTime()
{
    return TickCount();
}

} // namespace platform
