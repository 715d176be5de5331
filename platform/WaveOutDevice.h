#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/WaveOut.h"

namespace platform {

// An open output device: the queue of written headers in play order, the
// pause flag, and the rules every device shares (what reset and close do
// with the queue). How the audio leaves is the derived class's: a thread
// feeding ALSA or pacing the null device, or a test stepping it by hand.
class WaveOutDevice {
public:
    WaveOutDevice(const WaveFormat& format, WaveOutProc callback, uintptr_t instance);
    virtual ~WaveOutDevice();
    WaveOutDevice(const WaveOutDevice&) = delete;
    WaveOutDevice& operator=(const WaveOutDevice&) = delete;

    int Write(WAVEHDR* header);
    void Pause();
    void Restart();
    void Reset();
    // WaveStillPlaying while headers are queued; otherwise the device stops
    // for good and the result is Shutdown's.
    int Close();

    const WaveFormat& Format() const { return format; }

protected:
    struct Queued {
        WAVEHDR* header;
        uint32_t offset;   // bytes of it handed on so far
        bool handedOn;     // every byte handed on; waiting to be heard
        uint64_t endFrame; // the frame count at which its last byte is heard
    };

    // Ends the device; the queue is empty and stays so.
    virtual int Shutdown() = 0;
    // After a reset emptied the queue: drop what is already on its way out.
    virtual void Dropped() {}

    // Under `lock`: marks the header done and tells the owner.
    void Finish(WAVEHDR* header);

    std::mutex lock;
    std::condition_variable changed;
    std::deque<Queued> queue;
    bool paused = false;

private:
    const WaveFormat format;
    const WaveOutProc callback;
    const uintptr_t instance;
};

} // namespace platform
