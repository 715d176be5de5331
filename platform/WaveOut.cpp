#include "platform/WaveOut.h"

#include <memory>
#include <mutex>
#include <set>

#include "platform/Clock.h"
#include "platform/WaveBackend.h"
#include "platform/WaveOutDevice.h"

namespace platform {

namespace {

// The handles given out and not closed, so a stale or made-up handle is
// answered with WaveInvalidHandle instead of being followed.
std::mutex handlesLock;
std::set<HWAVEOUT> openHandles;

bool IsOpen(HWAVEOUT device)
{
    std::lock_guard<std::mutex> guard(handlesLock);
    return device && openHandles.count(device) != 0;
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
    std::unique_ptr<WaveOutDevice> opened;
    const int result = CurrentWaveBackend()->OpenOutput(deviceId, format, callback, instance, &opened);
    if (result != WaveOk)
        return result;
    std::lock_guard<std::mutex> guard(handlesLock);
    *device = opened.release();
    openHandles.insert(*device);
    return WaveOk;
}

int waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header)
{
    if (!IsOpen(device))
        return WaveInvalidHandle;
    if (!header || !header->lpData)
        return WaveInvalidParameter;
    header->dwFlags.fetch_or(WHDR_PREPARED);
    return WaveOk;
}

int waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header)
{
    if (!IsOpen(device))
        return WaveInvalidHandle;
    if (!header)
        return WaveInvalidParameter;
    if (header->dwFlags.load() & WHDR_INQUEUE)
        return WaveStillPlaying;
    header->dwFlags.fetch_and(~WHDR_PREPARED);
    return WaveOk;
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
    if (result == WaveStillPlaying)
        return result;
    {
        std::lock_guard<std::mutex> guard(handlesLock);
        openHandles.erase(device);
    }
    delete device;
    return result;
}

uint32_t timeGetTime()
{
    return TickCount();
}

} // namespace platform
