#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/WaveBackend.h"

namespace platform {

// Wave devices on ALSA. Device numbering, per direction:
//   0      the ALSA PCM "default" (the user's chosen device or sound server),
//   1..n   each hardware PCM device that has that direction, in card order
//          and then device order, opened as "plughw:CARD,DEVICE" so that
//          ALSA converts what the hardware cannot take natively.
// The list is read once, when first needed, so numbers stay stable for the
// run, as the settings file stores them.
class AlsaWaveBackend : public WaveBackend {
public:
    AlsaWaveBackend();

    // True when ALSA has a sound card or a usable "default" device.
    static bool MachineHasSound();

    int DeviceCount(WaveDirection direction) override;
    int ProbeFormat(WaveDirection direction, int device, const WaveFormat& format) override;
    int OpenOutput(int device, const WaveFormat& format, WaveOutProc callback, uintptr_t instance,
                   std::unique_ptr<WaveOutDevice>* opened) override;
    int OpenInput(int device, const WaveFormat& format, WaveInProc callback, uintptr_t instance,
                  std::unique_ptr<WaveInDevice>* opened) override;

private:
    const std::vector<std::string>& Devices(WaveDirection direction);
    // The ALSA name of the device, or null for a number this machine lacks.
    const std::string* DeviceName(WaveDirection direction, int device);

    std::mutex lock;
    bool listed = false;
    std::vector<std::string> outputs;
    std::vector<std::string> inputs;
};

} // namespace platform
