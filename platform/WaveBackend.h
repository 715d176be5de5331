#pragma once

#include "platform/WaveDevices.h"

namespace platform {

// One audio system behind the wave device calls. Implementations must be
// safe to call from any thread.
class WaveBackend {
public:
    virtual ~WaveBackend() = default;
    virtual int DeviceCount(WaveDirection direction) = 0;
    // Opens device `device` with the format, closes it, and returns a WaveResult.
    virtual int ProbeFormat(WaveDirection direction, int device, const WaveFormat& format) = 0;
};

} // namespace platform
