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
// Each is shown to the user as its card's name and its PCM device's name.
// The list is read once, when first needed, so numbers stay stable for the
// run, as the settings file stores them.
class AlsaWaveBackend : public WaveBackend {
public:
    AlsaWaveBackend();

    // True when ALSA has a sound card or a usable "default" device.
    static bool MachineHasSound();

    int DeviceCount(WaveDirection direction) override;
    std::string ProductName(WaveDirection direction, int device) override;
    int ProbeFormat(WaveDirection direction, int device, const WaveFormat& format) override;
    int OpenOutput(int device, const WaveFormat& format, WaveOutProc callback, uintptr_t instance,
                   std::unique_ptr<WaveOutDevice>* opened) override;
    int OpenInput(int device, const WaveFormat& format, WaveInProc callback, uintptr_t instance,
                  std::unique_ptr<WaveInDevice>* opened) override;

    // One numbered device: what ALSA opens, and what the user reads.
    struct Device {
        std::string pcm;
        std::string product;
    };

private:
    const std::vector<Device>& Devices(WaveDirection direction);
    // The device of that number, or null for a number this machine lacks.
    const Device* Find(WaveDirection direction, int device);

    std::mutex lock;
    bool listed = false;
    std::vector<Device> outputs;
    std::vector<Device> inputs;
};

} // namespace platform
