/*
 * Simulates a recording device whose bytes arrive only when a test asks, either through
 * CompleteNext, which ends the front header with a chosen byte count, or through CatchUp, which
 * delivers what the test clock says is due. Both draw on one circular sample buffer through
 * TakeSamples, under the lock that guards the queue. Only CatchUp counts in bytesDelivered, so
 * bytes from CompleteNext do not reduce what it finds due.
 */
#include "platform/testing/FakeWaveIn.h"

#include <algorithm>
#include <cstring>

#include "platform/Clock.h"
#include "platform/testing/FakeWaveBackend.h"

namespace platform::testing {

FakeWaveIn::FakeWaveIn(FakeWaveBackend* backend, const WaveFormat& format, WaveInProc callback, uintptr_t instance)
    : WaveInDevice(format, callback, instance), backend(backend),
      samples(1, format.bitsPerSample == 8 ? uint8_t(0x80) : uint8_t(0))
{
}

int FakeWaveIn::Admit(const char* call)
{
    return backend->InputCall(call);
}

void FakeWaveIn::SetSamples(std::vector<uint8_t> next)
{
    std::lock_guard<std::mutex> guard(lock);
    // An empty set is ignored, since TakeSamples needs at least one byte to index and to take the
    // modulo by.
    if (next.empty())
        return;
    samples = std::move(next);
    nextSample = 0;
}

bool FakeWaveIn::CompleteNext(uint32_t bytes)
{
    std::lock_guard<std::mutex> guard(lock);
    if (queue.empty() || !started)
        return false;
    auto& front = queue.front();
    // Capped at the room left: with 60 of 100 bytes recorded, a request for 80 takes 40.
    const uint32_t taken = std::min(bytes, front.header->dwBufferLength - front.recorded);
    const std::vector<char> data = TakeSamples(taken);
    if (taken != 0)
        std::memcpy(front.header->lpData + front.recorded, data.data(), taken);
    front.recorded += taken;
    FinishFront();
    return true;
}

void FakeWaveIn::CatchUp()
{
    std::lock_guard<std::mutex> guard(lock);
    if (!started)
        return;
    const uint64_t elapsed = uint32_t(TickCount() - startTick);
    const uint64_t blockAlign = uint64_t(Format().blockAlign);
    // Counted from the start, so rounding does not add up over calls, and cut to whole blocks: 15
    // ms at 44100 bytes per second is 661, or 660 with 2-byte blocks.
    const uint64_t due = elapsed * uint64_t(Format().bytesPerSecond) / 1000 / blockAlign * blockAlign;
    if (due <= bytesDelivered)
        return;
    // What no header has room for is lost; only the rest is made.
    uint64_t room = 0;
    for (const auto& entry : queue)
        room += entry.header->dwBufferLength - entry.recorded;
    const std::vector<char> data = TakeSamples(uint32_t(std::min(due - bytesDelivered, room)));
    // Lost bytes count as delivered too, so a header queued later does not receive them late.
    bytesDelivered = due;
    Record(data.data(), uint32_t(data.size()));
}

std::vector<char> FakeWaveIn::TakeSamples(uint32_t bytes)
{
    std::vector<char> data(bytes);
    for (char& byte : data) {
        byte = char(samples[nextSample]);
        nextSample = (nextSample + 1) % samples.size();
    }
    return data;
}

size_t FakeWaveIn::Queued()
{
    std::lock_guard<std::mutex> guard(lock);
    return queue.size();
}

bool FakeWaveIn::IsStarted()
{
    std::lock_guard<std::mutex> guard(lock);
    return started;
}

int FakeWaveIn::Shutdown()
{
    backend->InputClosed(this);
    return WaveOk;
}

void FakeWaveIn::Began()
{
    startTick = TickCount();
    bytesDelivered = 0;
}

} // namespace platform::testing
