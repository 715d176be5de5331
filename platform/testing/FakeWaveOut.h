#pragma once

#include <cstdint>
#include <vector>

#include "platform/WaveOutDevice.h"

namespace platform::testing {

// An output device that plays only when the test says so: PlayNext plays
// the oldest queued header (as the device's thread would, done flag and
// callback), and the bytes it played are kept in play order.
class FakeWaveBackend;

class FakeWaveOut : public WaveOutDevice {
public:
    FakeWaveOut(FakeWaveBackend* backend, const WaveFormat& format, WaveOutProc callback, uintptr_t instance);

    // False when nothing is queued or the device is paused.
    bool PlayNext();
    size_t Queued();
    bool IsPaused();
    std::vector<uint8_t> Played();

protected:
    int Shutdown() override;

private:
    FakeWaveBackend* const backend;
    std::vector<uint8_t> played;
};

} // namespace platform::testing
