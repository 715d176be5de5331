/*
 * Turns the waveIn calls into calls on the device object behind the handle. Opening takes a device
 * from the current backend and registers its pointer; later calls look the pointer up before
 * following it, then ask the device's Admit. Closing unregisters and deletes the device, unless
 * headers are still queued.
 */
#include "platform/WaveIn.h"

#include <memory>

#include "platform/WaveBackend.h"
#include "platform/WaveHandles.h"
#include "platform/WaveInDevice.h"

namespace platform {

namespace {

WaveHandles openHandles;

// The handle is open and the device lets the call go ahead: WaveOk, or why not.
int Admitted(HWAVEIN device, const char* call)
{
    // The lookup must come first: Admit is a virtual call and would follow a stale pointer.
    if (!openHandles.Contains(device))
        return WaveInvalidHandle;
    return device->Admit(call);
}

// Start, stop and reset: WaveOk once done, whatever the device holds.
int Steer(HWAVEIN device, const char* call, void (WaveInDevice::*step)())
{
    const int admitted = Admitted(device, call);
    if (admitted != WaveOk)
        return admitted;
    (device->*step)();
    return WaveOk;
}

} // namespace

int waveInOpen(HWAVEIN* device, int deviceId, const WaveFormat& format, WaveInProc callback, uintptr_t instance)
{
    if (!device)
        return WaveInvalidParameter;
    *device = nullptr;
    // The caller's handle is null by now and stays so if the backend fails.
    std::unique_ptr<WaveInDevice> opened;
    const int result = CurrentWaveBackend()->OpenInput(deviceId, format, callback, instance, &opened);
    if (result != WaveOk)
        return result;
    *device = opened.release();
    // The handle now owns the device, until waveInClose deletes it.
    openHandles.Add(*device);
    return WaveOk;
}

int waveInPrepareHeader(HWAVEIN device, WAVEHDR* header)
{
    const int admitted = Admitted(device, "waveInPrepareHeader");
    return admitted != WaveOk ? admitted : PrepareWaveHeader(header);
}

int waveInUnprepareHeader(HWAVEIN device, WAVEHDR* header)
{
    const int admitted = Admitted(device, "waveInUnprepareHeader");
    return admitted != WaveOk ? admitted : UnprepareWaveHeader(header);
}

int waveInAddBuffer(HWAVEIN device, WAVEHDR* header)
{
    const int admitted = Admitted(device, "waveInAddBuffer");
    return admitted != WaveOk ? admitted : device->AddBuffer(header);
}

int waveInStart(HWAVEIN device)
{
    return Steer(device, "waveInStart", &WaveInDevice::Start);
}

int waveInStop(HWAVEIN device)
{
    return Steer(device, "waveInStop", &WaveInDevice::Stop);
}

int waveInReset(HWAVEIN device)
{
    return Steer(device, "waveInReset", &WaveInDevice::Reset);
}

int waveInClose(HWAVEIN device)
{
    if (!openHandles.Contains(device))
        return WaveInvalidHandle;
    // A refusal is only remembered here, since the device has to be closed all the same.
    const int refused = device->Admit("waveInClose");
    const int result = device->Close();
    if (result == WaveStillPlaying)
        return result;
    openHandles.Remove(device);
    delete device;
    // The device is gone either way; a refusal by Admit is reported ahead of the result of Close.
    return refused != WaveOk ? refused : result;
}

} // namespace platform
