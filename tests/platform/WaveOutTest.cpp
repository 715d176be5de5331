/*
 * Checks wave output from opening a device to closing it, against a fake device that plays when
 * the test says so, a null one that keeps real time, and ALSA's null device. In the playing tests
 * a device is opened with Heard as its callback, headers are prepared and written, and the test
 * looks at the order in which they come back. The fake makes order and flags exact without
 * waiting. The other devices play on a thread of their own, so their tests wait for Heard or call
 * Reset before they look at the results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/AlsaWaveSink.h"
#include "platform/NullWaveBackend.h"
#include "platform/ThreadedWaveOut.h"
#include "platform/WaveOut.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/FakeWaveOut.h"

#include "WaveTestSupport.h"

using namespace platform;
using platform::testing::FakeWaveBackend;

using Heard = wave_test::Heard<HWAVEOUT, WOM_DONE>;
using wave_test::Buffer;
using wave_test::ScopedBackend;

namespace {

// False means the bounded wait ran out first, so a silent device fails the test instead of hanging
// it.
bool AwaitHeard(Heard& heard, size_t count)
{
    return heard.Await(count);
}

} // namespace

TEST(WaveOut, HeadersPlayInTheOrderWrittenAndComeBackDone)
{
    // The test keeps its own share of the backend, to drive playback with PlayNext and to read
    // back what was played.
    auto backend = std::make_shared<FakeWaveBackend>(1, 0);
    backend->Accept(WaveDirection::Output, 0, 8000, 8, 1);
    ScopedBackend installed(backend);
    Heard heard;
    HWAVEOUT device = nullptr;
    ASSERT_EQ(waveOutOpen(&device, 0, MakePcmFormat(8000, 8, 1), Heard::Callback, reinterpret_cast<uintptr_t>(&heard)),
              WaveOk);
    Buffer a(3, 'a');
    Buffer b(2, 'b');
    EXPECT_EQ(waveOutWrite(device, &a.header), WaveUnprepared);
    ASSERT_EQ(waveOutPrepareHeader(device, &a.header), WaveOk);
    ASSERT_EQ(waveOutPrepareHeader(device, &b.header), WaveOk);
    ASSERT_EQ(waveOutWrite(device, &a.header), WaveOk);
    ASSERT_EQ(waveOutWrite(device, &b.header), WaveOk);
    // Both headers are still queued, since the fake plays nothing until PlayNext. While that
    // lasts, the device neither gives up a header nor closes.
    EXPECT_EQ(waveOutUnprepareHeader(device, &a.header), WaveStillPlaying);
    EXPECT_EQ(waveOutClose(device), WaveStillPlaying);

    // A paused device keeps its queue.
    EXPECT_EQ(waveOutPause(device), WaveOk);
    EXPECT_FALSE(backend->PlayNext());
    EXPECT_EQ(waveOutRestart(device), WaveOk);
    // One PlayNext plays one whole header: after the first call a is done and b still waits.
    ASSERT_TRUE(backend->PlayNext());
    EXPECT_TRUE(a.Done());
    EXPECT_FALSE(b.Done());
    ASSERT_TRUE(backend->PlayNext());
    EXPECT_TRUE(b.Done());
    EXPECT_EQ(heard.All(), (std::vector<WAVEHDR*>{&a.header, &b.header}));
    EXPECT_EQ(backend->Played(), (std::vector<uint8_t>{'a', 'a', 'a', 'b', 'b'}));

    // Writing again clears the done flag until it is heard again.
    ASSERT_EQ(waveOutWrite(device, &a.header), WaveOk);
    EXPECT_FALSE(a.Done());
    // b has been played, so it may be unprepared; after that it is refused like a header that was
    // never prepared.
    EXPECT_EQ(waveOutUnprepareHeader(device, &b.header), WaveOk);
    EXPECT_EQ(waveOutWrite(device, &b.header), WaveUnprepared);

    // Reset: everything queued comes back done and is not played.
    EXPECT_EQ(waveOutReset(device), WaveOk);
    EXPECT_TRUE(a.Done());
    // Three reports: a and b when they were played, then a again from the reset. The byte count
    // stays at 3 + 2 = 5 because the second a was not played.
    EXPECT_EQ(heard.Count(), 3u);
    EXPECT_EQ(backend->Played().size(), 5u);
    EXPECT_EQ(waveOutClose(device), WaveOk);
    EXPECT_EQ(backend->OutputsClosed(), 1);
    // The handle is gone.
    EXPECT_EQ(waveOutWrite(device, &a.header), WaveInvalidHandle);
    EXPECT_EQ(waveOutClose(device), WaveInvalidHandle);
}

TEST(WaveOut, OpenRefusesWhatTheDeviceCannotPlay)
{
    auto backend = std::make_shared<FakeWaveBackend>(1, 0);
    backend->Accept(WaveDirection::Output, 0, 8000, 8, 1);
    ScopedBackend installed(backend);
    // Starts non-null, so the null check below proves that a failed open clears the handle.
    HWAVEOUT device = reinterpret_cast<HWAVEOUT>(1);
    EXPECT_EQ(waveOutOpen(&device, 0, MakePcmFormat(8000, 16, 1), nullptr, 0), WaveBadFormat);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(waveOutOpen(&device, 1, MakePcmFormat(8000, 8, 1), nullptr, 0), WaveBadDeviceId);
    // The format is now one the device accepts, so the error comes from the backend's open, and
    // waveOutOpen hands it on unchanged.
    backend->FailOpen(WaveDirection::Output, 0, WaveAllocated);
    EXPECT_EQ(waveOutOpen(&device, 0, MakePcmFormat(8000, 8, 1), nullptr, 0), WaveAllocated);
    EXPECT_EQ(backend->OutputsOpened(), 0);
}

// The null device: nothing is heard, but at the pace it would be.
TEST(WaveOut, NullDevicePlaysAtRealTimePace)
{
    ScopedBackend installed(std::make_shared<NullWaveBackend>());
    Heard heard;
    HWAVEOUT device = nullptr;
    ASSERT_EQ(waveOutOpen(&device, 0, MakePcmFormat(8000, 16, 2), Heard::Callback,
                          reinterpret_cast<uintptr_t>(&heard)),
              WaveOk);
    // 100 ms each, and an odd-sized one whose trailing part-frame is skipped.
    Buffer a(3200);
    Buffer b(3200);
    // A frame is 4 bytes here, so 1602 bytes are 400 whole frames, or 50 ms, with 2 bytes left
    // over.
    Buffer odd(1602);
    const auto start = std::chrono::steady_clock::now();
    for (Buffer* buffer : {&a, &b, &odd}) {
        ASSERT_EQ(waveOutPrepareHeader(device, &buffer->header), WaveOk);
        ASSERT_EQ(waveOutWrite(device, &buffer->header), WaveOk);
    }
    ASSERT_TRUE(AwaitHeard(heard, 3));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(heard.All(), (std::vector<WAVEHDR*>{&a.header, &b.header, &odd.header}));
    // 100 + 100 + 50 ms make 250 ms, and the lower bound leaves 10 ms of slack. The upper bound is
    // wide so that a busy machine does not fail the test.
    EXPECT_GE(seconds, 0.24);
    EXPECT_LT(seconds, 3.0);
    EXPECT_EQ(waveOutClose(device), WaveOk);
}

TEST(WaveOut, ResetAndCloseEndTheDeviceThreadAtAnyPoint)
{
    ScopedBackend installed(std::make_shared<NullWaveBackend>());
    // 88200 bytes at 176400 bytes a second last half a second, so after 0, 1 or 30 ms both buffers
    // are normally still unfinished when the reset comes.
    for (int wait : {0, 1, 30}) {
        SCOPED_TRACE(wait);
        Heard heard;
        HWAVEOUT device = nullptr;
        ASSERT_EQ(waveOutOpen(&device, 0, MakePcmFormat(44100, 16, 2), Heard::Callback,
                              reinterpret_cast<uintptr_t>(&heard)),
                  WaveOk);
        auto a = std::make_unique<Buffer>(88200);
        auto b = std::make_unique<Buffer>(88200);
        for (Buffer* buffer : {a.get(), b.get()}) {
            ASSERT_EQ(waveOutPrepareHeader(device, &buffer->header), WaveOk);
            ASSERT_EQ(waveOutWrite(device, &buffer->header), WaveOk);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        EXPECT_EQ(waveOutReset(device), WaveOk);
        // Read without waiting: both headers must be back by the time Reset returns.
        EXPECT_TRUE(a->Done());
        EXPECT_TRUE(b->Done());
        // The device reads no buffer after the reset: freeing them is safe.
        a.reset();
        b.reset();
        EXPECT_EQ(waveOutClose(device), WaveOk);
        // Counts the reports without following their pointers, as the headers are already freed.
        // Two means that neither the reset nor the close reported a header twice.
        EXPECT_EQ(heard.Count(), 2u);
    }
}

// ALSA's own "null" device takes the audio as fast as it comes; the path
// through ALSA is the one a sound card gets.
TEST(WaveOut, AlsaDevicePlaysTheQueueThrough)
{
    const WaveFormat format = MakePcmFormat(22050, 16, 1);
    auto sink = std::make_unique<AlsaWaveSink>();
    if (sink->Open("null", format) != WaveOk)
        GTEST_SKIP() << "ALSA has no null device here";
    Heard heard;
    // Built straight on the sink, with no backend installed and no handle. heard is declared
    // earlier and so outlives the device that calls it.
    auto device = std::make_unique<ThreadedWaveOut>(std::move(sink), format, Heard::Callback,
                                                    reinterpret_cast<uintptr_t>(&heard));
    Buffer a(22050);
    Buffer b(100);
    // A header without bytes must still take its turn in the queue and be reported.
    Buffer empty(0);
    for (Buffer* buffer : {&a, &b, &empty}) {
        // There is no handle to prepare the header with, so the flag that Write looks for is set
        // by hand.
        buffer->header.dwFlags = WHDR_PREPARED;
        ASSERT_EQ(device->Write(&buffer->header), WaveOk);
    }
    ASSERT_TRUE(AwaitHeard(heard, 3));
    EXPECT_EQ(heard.All(), (std::vector<WAVEHDR*>{&a.header, &b.header, &empty.header}));
    EXPECT_EQ(device->Close(), WaveOk);
}
