#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/WaveDevices.h"

namespace platform {

// The thread of a threaded wave device, in either direction: it runs the
// device's loop until the device ends it, once, whichever of close and
// destruction comes first.
class DeviceThread {
public:
    // The frames a device moves at a time: short enough that a stop, reset
    // or close waits little for the chunk on its way, long enough that the
    // thread wakes only 50 times a second.
    static uint32_t ChunkFrames(const WaveFormat& format);

    void Start(std::function<void()> loop);
    // Under the device's lock: the loop is to return.
    bool Stopping() const { return stopping; }
    // Tells the loop to return (under `lock`, waking it through `changed`)
    // and waits for it. False when it had been ended already.
    bool End(std::mutex& lock, std::condition_variable& changed);

private:
    bool stopping = false;
    bool ended = false;
    std::thread thread;
};

} // namespace platform
