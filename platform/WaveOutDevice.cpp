/*
 * Keeps the queue of written headers that a derived device plays from, with one mutex guarding
 * queue and pause flag. Write and Restart wake waiters on the condition variable; a header leaves
 * through Finish, which Reset calls for each entry in play order.
 */
#include "platform/WaveOutDevice.h"

namespace platform {

WaveOutDevice::WaveOutDevice(const WaveFormat& format, WaveOutProc callback, uintptr_t instance)
    : format(format), callback(callback), instance(instance)
{
}

WaveOutDevice::~WaveOutDevice() = default;

int WaveOutDevice::Write(WAVEHDR* header)
{
    const int refused = CheckQueueable(header);
    if (refused != WaveOk)
        return refused;
    std::lock_guard<std::mutex> guard(lock);
    UpdateWaveHeaderFlags(header, WHDR_DONE, WHDR_INQUEUE);
    queue.push_back({header, 0, false, 0});
    changed.notify_all();
    return WaveOk;
}

void WaveOutDevice::Pause()
{
    std::lock_guard<std::mutex> guard(lock);
    paused = true;
}

void WaveOutDevice::Restart()
{
    std::lock_guard<std::mutex> guard(lock);
    paused = false;
    changed.notify_all();
}

void WaveOutDevice::Reset()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const Queued& entry : queue)
            Finish(entry.header);
        queue.clear();
        changed.notify_all();
    }
    // Called after the lock is released, so an override may take it; the mutex is not recursive.
    Dropped();
}

int WaveOutDevice::Close()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!queue.empty())
            return WaveStillPlaying;
    }
    return Shutdown();
}

// The callback runs with the lock held, so calling Write or Reset from it would deadlock.
void WaveOutDevice::Finish(WAVEHDR* header)
{
    UpdateWaveHeaderFlags(header, WHDR_INQUEUE, WHDR_DONE);
    if (callback)
        callback(this, WOM_DONE, instance, reinterpret_cast<uintptr_t>(header), 0);
}

} // namespace platform
