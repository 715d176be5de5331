/*
 * Simulates a playback device that consumes one queued header per PlayNext call and hands the
 * bytes it collected to its backend at shutdown.
 */
#include "platform/testing/FakeWaveOut.h"

#include "platform/testing/FakeWaveBackend.h"

namespace platform::testing {

FakeWaveOut::FakeWaveOut(FakeWaveBackend* backend, const WaveFormat& format, WaveOutProc callback,
                         uintptr_t instance)
    : WaveOutDevice(format, callback, instance), backend(backend)
{
}

bool FakeWaveOut::PlayNext()
{
    std::lock_guard<std::mutex> guard(lock);
    if (queue.empty() || paused)
        return false;
    WAVEHDR* header = queue.front().header;
    queue.pop_front();
    // Copied before Finish, because the owner of a header that is done may refill its buffer.
    played.insert(played.end(), header->lpData, header->lpData + header->dwBufferLength);
    Finish(header);
    return true;
}

size_t FakeWaveOut::Queued()
{
    std::lock_guard<std::mutex> guard(lock);
    return queue.size();
}

bool FakeWaveOut::IsPaused()
{
    std::lock_guard<std::mutex> guard(lock);
    return paused;
}

std::vector<uint8_t> FakeWaveOut::Played()
{
    std::lock_guard<std::mutex> guard(lock);
    return played;
}

int FakeWaveOut::Shutdown()
{
    // Played takes `lock`, which is not recursive, so the caller must not hold it here.
    backend->Closed(this, Played());
    return backend->TakeCloseResult();
}

} // namespace platform::testing
