#pragma once

#include <memory>
#include <vector>

#include "platform/DeviceThread.h"
#include "platform/WaveInDevice.h"
#include "platform/WaveSource.h"

namespace platform {

// A device whose own thread reads the source in short chunks while started
// and records each chunk into the queued headers. A chunk read across a
// stop or reset is thrown away, so once either returns the device writes
// into no header the caller holds, and the next start captures anew.
class ThreadedWaveIn : public WaveInDevice {
public:
    ThreadedWaveIn(std::unique_ptr<WaveSource> source, const WaveFormat& format, WaveInProc callback,
                   uintptr_t instance);
    ~ThreadedWaveIn() override;

protected:
    int Shutdown() override;

private:
    void Run();
    // Under `lock` (released while the source blocks): reads one chunk and
    // records it if the run it was read in still goes on.
    void CaptureChunk(std::unique_lock<std::mutex>& guard);

    std::unique_ptr<WaveSource> source;
    const uint32_t chunkFrames;
    std::vector<char> chunk;
    bool capturing = false;   // the thread's own
    uint64_t capturedRun = 0; // the thread's own
    DeviceThread worker;
};

} // namespace platform
