#pragma once

#include <memory>
#include <vector>

#include "platform/DeviceThread.h"
#include "platform/WaveOutDevice.h"
#include "platform/WaveSink.h"

namespace platform {

// A device whose own thread hands the queued headers to a sink in short
// chunks and marks each header done once the sink has played its last
// frame. Header data is only read under the queue's lock (each chunk is
// copied out first), so after a reset or close the caller may free its
// buffers at once.
class ThreadedWaveOut : public WaveOutDevice {
public:
    ThreadedWaveOut(std::unique_ptr<WaveSink> sink, const WaveFormat& format, WaveOutProc callback,
                    uintptr_t instance);
    ~ThreadedWaveOut() override;

protected:
    int Shutdown() override;
    void Dropped() override;

private:
    void Run();
    // Under `lock`: copies the next chunk out of the queue; its frame count.
    uint32_t TakeChunk();
    // Under `lock`: finishes the headers the sink has played by now.
    void FinishHeard();
    bool AwaitingPlay() const;

    std::unique_ptr<WaveSink> sink;
    const uint32_t chunkFrames;
    std::vector<char> chunk;
    uint64_t framesHandedOn = 0; // the thread's own
    bool dropRequested = false;
    DeviceThread worker;
};

} // namespace platform
