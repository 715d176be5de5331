/*
 * Runs a wave device's loop on its own thread, sizes its chunks and ends it once.
 */
#include "platform/DeviceThread.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kChunksPerSecond = 50;

} // namespace

uint32_t DeviceThread::ChunkFrames(const WaveFormat& format)
{
    return uint32_t(std::max(1, format.sampleRate / kChunksPerSecond));
}

void DeviceThread::Start(std::function<void()> loop)
{
    thread = std::thread(std::move(loop));
}

bool DeviceThread::End(std::mutex& lock, std::condition_variable& changed)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        if (ended)
            return false;
        ended = true;
        stopping = true;
        changed.notify_all();
    }
    // Joined after the guard is gone, since a loop waiting for `lock` could otherwise never
    // return.
    thread.join();
    return true;
}

} // namespace platform
