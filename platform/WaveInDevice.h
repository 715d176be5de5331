#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/WaveIn.h"

namespace platform {

// An open input device: the queue of added headers in fill order, whether
// it is started, and the rules every device shares (how recorded bytes
// spread over the headers, what stop, reset and close do with the queue).
// Where the audio comes from is the derived class's: a thread reading ALSA
// or pacing the null device, or a test handing over bytes.
class WaveInDevice {
public:
    WaveInDevice(const WaveFormat& format, WaveInProc callback, uintptr_t instance);
    virtual ~WaveInDevice();
    WaveInDevice(const WaveInDevice&) = delete;
    WaveInDevice& operator=(const WaveInDevice&) = delete;

    // Called first by every wave-in call that reaches the device, with the
    // call's name: anything but WaveOk fails the call with that result
    // before it does anything (close excepted, which still ends the device).
    virtual int Admit(const char* call);

    int AddBuffer(WAVEHDR* header);
    void Start();
    void Stop();
    void Reset();
    // WaveStillPlaying while headers are queued; otherwise the device stops
    // for good and the result is Shutdown's.
    int Close();

    const WaveFormat& Format() const { return format; }

protected:
    struct Queued {
        WAVEHDR* header;
        uint32_t recorded; // bytes written into it so far
    };

    // Ends the device; the queue is empty and stays so.
    virtual int Shutdown() = 0;
    // Under `lock`: the device has been started (again).
    virtual void Began() {}

    // Under `lock`, while started: writes the bytes into the queued headers
    // in order, handing back each one that fills. Bytes with no header to
    // take them are lost.
    void Record(const char* data, uint32_t bytes);
    // Under `lock`: hands back the oldest queued header with what it holds.
    void FinishFront();

    std::mutex lock;
    std::condition_variable changed;
    std::deque<Queued> queue;
    bool started = false;
    // Counts the stops and resets, so audio read before one is not recorded after it.
    uint64_t run = 0;

private:
    const WaveFormat format;
    const WaveInProc callback;
    const uintptr_t instance;
};

} // namespace platform
