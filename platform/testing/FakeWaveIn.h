#pragma once

#include <cstdint>
#include <vector>

#include "platform/WaveInDevice.h"

namespace platform::testing {

class FakeWaveBackend;

// An input device that records only when the test says so, on the test's
// thread (as the device's thread would: bytes recorded, done flag and
// callback). Every call that reaches it is logged by its backend, which
// can fail any of them. The bytes it records are the samples the test set,
// repeated, or the silence of the format.
class FakeWaveIn : public WaveInDevice {
public:
    FakeWaveIn(FakeWaveBackend* backend, const WaveFormat& format, WaveInProc callback, uintptr_t instance);

    int Admit(const char* call) override;

    // What the device records from now on, over and over.
    void SetSamples(std::vector<uint8_t> samples);
    // Hands back the oldest queued header with `bytes` more bytes in it (at
    // most what it has room for). False when nothing is queued or the device
    // is not started.
    bool CompleteNext(uint32_t bytes);
    // Records what a sound card would have delivered, at the format's bytes
    // per second, between the start and the tick count now (TickCount, which
    // the test sets): the headers that fill come back done.
    void CatchUp();
    size_t Queued();
    bool IsStarted();

protected:
    int Shutdown() override;
    void Began() override;

private:
    // Under `lock`: the next `bytes` bytes of the samples.
    std::vector<char> TakeSamples(uint32_t bytes);

    FakeWaveBackend* const backend;
    std::vector<uint8_t> samples;
    size_t nextSample = 0;
    uint32_t startTick = 0;
    uint64_t bytesDelivered = 0;
};

} // namespace platform::testing
