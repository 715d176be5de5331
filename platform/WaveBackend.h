#pragma once

#include <memory>
#include <string>

#include "platform/WaveDevices.h"
#include "platform/WaveIn.h"
#include "platform/WaveOut.h"

namespace platform {

// One audio system behind the wave device calls. Implementations must be
// safe to call from any thread.
class WaveBackend {
public:
    virtual ~WaveBackend() = default;
    virtual int DeviceCount(WaveDirection direction) = 0;
    // The name the user knows device `device` by; empty for a number the
    // machine lacks.
    virtual std::string ProductName(WaveDirection direction, int device) = 0;
    // Opens device `device` with the format, closes it, and returns a WaveResult.
    virtual int ProbeFormat(WaveDirection direction, int device, const WaveFormat& format) = 0;
    // Opens output device `device` playing the format: WaveOk with the
    // device in `opened`, or the WaveResult of the failure.
    virtual int OpenOutput(int device, const WaveFormat& format, WaveOutProc callback, uintptr_t instance,
                           std::unique_ptr<WaveOutDevice>* opened) = 0;
    // Opens input device `device` recording the format, stopped: WaveOk
    // with the device in `opened`, or the WaveResult of the failure.
    virtual int OpenInput(int device, const WaveFormat& format, WaveInProc callback, uintptr_t instance,
                          std::unique_ptr<WaveInDevice>* opened) = 0;
};

// The backend the wave calls go to now: the one a test installed, else the system's.
std::shared_ptr<WaveBackend> CurrentWaveBackend();

} // namespace platform
