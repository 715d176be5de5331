// Fuzzes the wave-in calls with the numbers and the order a caller could
// give them (format, header sizes, any sequence of calls) on the fake input
// device and now and then the null device; aborts when the headers' flags,
// byte counts or callbacks disagree with what the calls answered.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "FuzzInput.h"
#include "SlowCallCheck.h"
#include "platform/Clock.h"
#include "platform/HookSlot.h"
#include "platform/NullWaveBackend.h"
#include "platform/WaveBackend.h"
#include "platform/WaveIn.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/FakeWaveIn.h"

using namespace platform;

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// Callers and the device know a header by its address, so each Slot is held through a pointer and
// must not move. Once the device is closed, handedBack must equal queued.
struct Slot {
    std::vector<char> bytes;
    WAVEHDR header;
    std::atomic<int> handedBack{0}; // WIM_DATA seen, counted on the device's thread
    int queued = 0;     // times the caller added it
};

// Global because Callback has no other way to reach the headers. It must be set before a device
// opens and stay set until the backend is gone.
std::vector<std::unique_ptr<Slot>>* slots = nullptr;

void Callback(HWAVEIN, unsigned message, uintptr_t, uintptr_t param, uintptr_t)
{
    Require(message == WIM_DATA, "only data comes back");
    for (auto& slot : *slots) {
        // param carries the address of the returned header, which is matched against the known
        // ones.
        if (&slot->header == reinterpret_cast<WAVEHDR*>(param)) {
            Require(slot->header.dwBytesRecorded <= slot->header.dwBufferLength, "more recorded than it holds");
            // The queue flag has to be cleared before the callback runs, or a caller adding the
            // header again from there would be turned away.
            Require(!(slot->header.dwFlags.load() & WHDR_INQUEUE), "handed back while queued");
            ++slot->handedBack;
            return;
        }
    }
    Require(false, "a header nobody added came back");
}

// Mostly a format the devices take, so that the calls after the open run.
WaveFormat Format(FuzzInput& in)
{
    static constexpr int kRates[] = {8000, 11025, 44100, 1, 0, -8000, 400000};
    // 200 of 256 runs get 8000 Hz with 8 or 16 bits and 1 or 2 channels, exactly the four formats
    // that the fake device is told to accept.
    if (in.Byte() < 200)
        return MakePcmFormat(8000, 8 * int(1 + in.Below(2)), int(1 + in.Below(2)));
    WaveFormat format = MakePcmFormat(kRates[in.Below(std::size(kRates))], int(in.Below(4)) * 8, int(in.Below(4)));
    // Overwrites the block size with 0 to 8, so that it may contradict the channels and bits.
    if (in.Byte() > 200)
        format.blockAlign = int(in.Below(9));
    return format;
}

bool AnyQueued()
{
    for (auto& slot : *slots)
        if (slot->header.dwFlags.load() & WHDR_INQUEUE)
            return true;
    return false;
}

// One call; its answer is checked against the header's flags before it.
void Step(FuzzInput& in, HWAVEIN device, platform::testing::FakeWaveIn* fake, uint32_t* now)
{
    Slot& slot = *(*slots)[in.Below(uint32_t(slots->size()))];
    WAVEHDR* header = &slot.header;
    // Taken before the call, because the call itself changes the flags and the expected answer
    // depends on the state it found.
    const uint32_t flags = header->dwFlags.load();
    SlowCallCheck check("wave-in call");
    switch (in.Below(9)) {
    case 0:
        // Only a header without data is refused; preparing one twice, or while it is queued, must
        // still answer WaveOk.
        Require(waveInPrepareHeader(device, header) == (header->lpData ? WaveOk : WaveInvalidParameter), "prepare");
        break;
    case 1: {
        const int result = waveInUnprepareHeader(device, header);
        const int expected = (flags & WHDR_INQUEUE) ? WaveStillPlaying : WaveOk;
        // A queued header may come back between the look and the call on a threaded device.
        Require(result == expected || (!fake && result == WaveOk), "unprepare");
        break;
    }
    case 2: {
        const int result = waveInAddBuffer(device, header);
        // The order matters: a header that is not prepared is reported as such before its place in
        // the queue is looked at.
        const int expected = !(flags & WHDR_PREPARED) ? WaveUnprepared
            : (flags & WHDR_INQUEUE)                 ? WaveStillPlaying
                                                     : WaveOk;
        Require(result == expected || (!fake && result == WaveOk), "add");
        // Only accepted adds count, since only those may come back through the callback.
        slot.queued += result == WaveOk;
        break;
    }
    case 3: Require(waveInStart(device) == WaveOk, "start"); break;
    case 4: Require(waveInStop(device) == WaveOk, "stop"); break;
    case 5:
        Require(waveInReset(device) == WaveOk, "reset");
        // Reset must hand back all headers before it returns, not some time later.
        Require(!AnyQueued(), "a header stayed queued over a reset");
        break;
    case 6:
        // The count may far exceed the 9000 bytes a header can hold, which puts the length check
        // in Callback to work. The null device hands buffers back by itself, so it is only given
        // up to 3 ms.
        if (fake)
            fake->CompleteNext(in.Count(1 << 16));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(in.Below(4)));
        break;
    case 7:
        *now += in.Count(2000);
        if (fake)
            fake->CatchUp();
        break;
    default:
        if (fake)
            fake->SetSamples({in.Byte(), in.Byte()});
        break;
    }
}

// Gives null for the null device, and Step takes that as the sign of a threaded one. Ask only
// after the open, as it looks up the device that was opened.
platform::testing::FakeWaveIn* FakeOf(const std::shared_ptr<WaveBackend>& backend)
{
    auto* fake = dynamic_cast<platform::testing::FakeWaveBackend*>(backend.get());
    return fake ? fake->OpenInputDevice() : nullptr;
}

void Run(FuzzInput& in, const std::shared_ptr<WaveBackend>& backend)
{
    SetWaveBackend(backend);
    HWAVEIN device = nullptr;
    const WaveFormat format = Format(in);
    int opened;
    {
        SlowCallCheck check("waveInOpen");
        // Mostly device 0, otherwise -1, 0 or 1, so that numbers outside the device list are tried
        // too.
        opened = waveInOpen(&device, in.Byte() < 230 ? 0 : int(in.Below(3)) - 1, format, Callback, 0);
    }
    if (opened != WaveOk) {
        Require(device == nullptr, "a failed open gave a handle");
        return;
    }
    platform::testing::FakeWaveIn* fake = FakeOf(backend);
    uint32_t now = 0;
    // Declared after now, so it is destroyed first and the hook never refers to a variable that is
    // gone.
    ScopedHook<TickCountSource> clock{SetTickCountSource, [&now] { return now; }};
    for (int steps = int(in.Below(60)); steps > 0 && !in.Done(); --steps)
        Step(in, device, fake, &now);
    const int closed = waveInClose(device);
    // Close must refuse while headers are queued and leave them queued, so the flags can be read
    // after the call. A reset then empties the queue and the second close has to succeed.
    Require(closed == (AnyQueued() ? WaveStillPlaying : WaveOk), "close answers the queue");
    if (closed == WaveStillPlaying) {
        Require(waveInReset(device) == WaveOk, "reset before close");
        Require(waveInClose(device) == WaveOk, "close after reset");
    }
    for (auto& slot : *slots) {
        // A header added three times needs three callbacks: fewer means a lost buffer, more a
        // duplicate.
        Require(slot->handedBack == slot->queued, "every header added came back once");
        Require(!(slot->header.dwFlags.load() & WHDR_INQUEUE), "queued after close");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    std::vector<std::unique_ptr<Slot>> headers;
    for (uint32_t count = 1 + in.Below(3); count > 0; --count) {
        auto slot = std::make_unique<Slot>();
        slot->bytes.resize(std::min<uint32_t>(in.Count(9000), 9000));
        // An empty buffer gets a null pointer, the case in which Step expects prepare to fail.
        slot->header.lpData = slot->bytes.empty() ? nullptr : slot->bytes.data();
        slot->header.dwBufferLength = uint32_t(slot->bytes.size());
        headers.push_back(std::move(slot));
    }
    // Set before Run opens a device, because the callback may come from the device's thread.
    slots = &headers;
    std::shared_ptr<WaveBackend> backend;
    if (in.Byte() < 230) {
        auto fake = std::make_shared<platform::testing::FakeWaveBackend>(0, 1);
        for (int bits : {8, 16})
            for (int channels : {1, 2})
                fake->Accept(WaveDirection::Input, 0, 8000, bits, channels);
        backend = fake;
    } else {
        backend = std::make_shared<NullWaveBackend>();
    }
    Run(in, backend);
    // The backend is taken away before slots is cleared, so no device is left to call back through
    // a null pointer. The headers are declared before the backend and therefore outlive it.
    SetWaveBackend(nullptr);
    slots = nullptr;
    return 0;
}
