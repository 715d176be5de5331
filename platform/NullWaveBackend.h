#pragma once

#include "platform/WaveBackend.h"

namespace platform {

// The device of a machine without sound: one output and one input that
// take every format the editor can hold (8 or 16 bits, mono or stereo, any
// positive rate with consistent block align) and refuse the rest.
class NullWaveBackend : public WaveBackend {
public:
    int DeviceCount(WaveDirection direction) override;
    std::string ProductName(WaveDirection direction, int device) override;
    int ProbeFormat(WaveDirection direction, int device, const WaveFormat& format) override;
    int OpenOutput(int device, const WaveFormat& format, WaveOutProc callback, uintptr_t instance,
                   std::unique_ptr<WaveOutDevice>* opened) override;
    int OpenInput(int device, const WaveFormat& format, WaveInProc callback, uintptr_t instance,
                  std::unique_ptr<WaveInDevice>* opened) override;
};

} // namespace platform
