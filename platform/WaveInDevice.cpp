/*
 * Spreads recorded bytes over the queued headers in order and hands each header back through
 * FinishFront. One lock guards the queue, `started` and `run`, and `changed` wakes the threads
 * waiting for any of them to change.
 */
#include "platform/WaveInDevice.h"

#include <algorithm>
#include <cstring>

namespace platform {

WaveInDevice::WaveInDevice(const WaveFormat& format, WaveInProc callback, uintptr_t instance)
    : format(format), callback(callback), instance(instance)
{
}

WaveInDevice::~WaveInDevice() = default;

int WaveInDevice::Admit(const char*)
{
    return WaveOk;
}

int WaveInDevice::AddBuffer(WAVEHDR* header)
{
    const int refused = CheckQueueable(header);
    if (refused != WaveOk)
        return refused;
    std::lock_guard<std::mutex> guard(lock);
    header->dwBytesRecorded = 0;
    // A header used before still carries WHDR_DONE, which would make it look finished at once.
    UpdateWaveHeaderFlags(header, WHDR_DONE, WHDR_INQUEUE);
    queue.push_back({header, 0});
    changed.notify_all();
    return WaveOk;
}

void WaveInDevice::Start()
{
    std::lock_guard<std::mutex> guard(lock);
    started = true;
    Began();
    changed.notify_all();
}

void WaveInDevice::Stop()
{
    std::lock_guard<std::mutex> guard(lock);
    started = false;
    ++run;
    if (!queue.empty() && queue.front().recorded != 0)
        FinishFront();
    changed.notify_all();
}

void WaveInDevice::Reset()
{
    std::lock_guard<std::mutex> guard(lock);
    started = false;
    ++run;
    while (!queue.empty())
        FinishFront();
    changed.notify_all();
}

int WaveInDevice::Close()
{
    {
        // The lock is let go before Shutdown, which would otherwise block if it took the lock
        // itself.
        std::lock_guard<std::mutex> guard(lock);
        if (!queue.empty())
            return WaveStillPlaying;
    }
    return Shutdown();
}

void WaveInDevice::Record(const char* data, uint32_t bytes)
{
    while (bytes != 0 && !queue.empty()) {
        Queued& front = queue.front();
        // With two headers of 100 bytes, 150 bytes fill and return the first and leave 50 in the
        // second. A header of length 0 goes back empty.
        const uint32_t room = front.header->dwBufferLength - front.recorded;
        const uint32_t taken = std::min(room, bytes);
        std::memcpy(front.header->lpData + front.recorded, data, taken);
        front.recorded += taken;
        data += taken;
        bytes -= taken;
        if (front.recorded == front.header->dwBufferLength)
            FinishFront();
    }
}

void WaveInDevice::FinishFront()
{
    WAVEHDR* header = queue.front().header;
    header->dwBytesRecorded = queue.front().recorded;
    queue.pop_front();
    // The count is written and the queue entry removed before this, because the owner may reuse
    // the header once it sees WHDR_DONE.
    UpdateWaveHeaderFlags(header, WHDR_INQUEUE, WHDR_DONE);
    // Runs with `lock` held, so a callback that called AddBuffer or Stop would deadlock.
    if (callback)
        callback(this, WIM_DATA, instance, reinterpret_cast<uintptr_t>(header), 0);
}

} // namespace platform
