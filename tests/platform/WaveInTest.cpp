/*
 * Drives recording from open to close and checks when headers come back, in which order, and with
 * how many bytes. A header is prepared, added to the queue, filled, marked done and reported to
 * Heard, and only then can it be unprepared; a device with queued headers refuses to close. The
 * FakeInput tests move the clock themselves, so they can name exact byte counts. The null device
 * and ALSA tests run in real time and have to wait for the device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AlsaWaveSource.h"
#include "platform/CaptureRead.h"
#include "platform/Clock.h"
#include "platform/HookSlot.h"
#include "platform/NullWaveBackend.h"
#include "platform/ThreadedWaveIn.h"
#include "platform/WaveIn.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/FakeWaveIn.h"

#include "WaveTestSupport.h"

using namespace platform;
using platform::testing::FakeWaveBackend;
using platform::testing::FakeWaveIn;
using Heard = wave_test::Heard<HWAVEIN, WIM_DATA>;
using wave_test::Buffer;
using wave_test::ScopedBackend;

namespace {

using Calls = std::vector<std::string>;

// A fake input device of 8000 Hz, 16-bit mono (16000 bytes a second) on a
// clock the test moves.
class FakeInput : public ::testing::Test {
protected:
    // Must match the format Open() asks for, as the backend records only what was accepted here.
    FakeInput()
    {
        backend->Accept(WaveDirection::Input, 0, 8000, 16, 1);
    }

    // The device reports finished headers to heard. A failed open is noted but does not end the
    // test, so the handle may come back null.
    HWAVEIN Open()
    {
        HWAVEIN device = nullptr;
        EXPECT_EQ(waveInOpen(&device, 0, MakePcmFormat(8000, 16, 1), Heard::Callback, heard.Instance()), WaveOk);
        return device;
    }

    // The fake behind the open handle, through which a test sets samples, completes headers or
    // lets the device catch up with the clock.
    FakeWaveIn* Device() { return backend->OpenInputDevice(); }

    // Only the recorded part of the buffer; the rest keeps whatever was there before.
    static std::vector<char> Bytes(const Buffer& buffer)
    {
        return {buffer.bytes.begin(), buffer.bytes.begin() + buffer.header.dwBytesRecorded};
    }

    // Members are built in this order and destroyed in reverse: the clock hook reads now, and
    // installed needs the finished backend.
    uint32_t now = 1000;
    ScopedHook<TickCountSource> clock{SetTickCountSource, [this] { return now; }};
    std::shared_ptr<FakeWaveBackend> backend = std::make_shared<FakeWaveBackend>(0, 1);
    ScopedBackend installed{backend};
    Heard heard;
};

} // namespace

// The recorder's own order: start first, then prepare and add.
TEST_F(FakeInput, HeadersFillInTheOrderAddedAndComeBackDoneWithTheirBytes)
{
    HWAVEIN device = Open();
    Buffer a(4, 'x');
    Buffer b(4, 'x');
    // The header has not been prepared yet, so it is refused and does not enter the queue.
    EXPECT_EQ(waveInAddBuffer(device, &a.header), WaveUnprepared);
    ASSERT_EQ(waveInStart(device), WaveOk);
    for (Buffer* buffer : {&a, &b}) {
        ASSERT_EQ(waveInPrepareHeader(device, &buffer->header), WaveOk);
        ASSERT_EQ(waveInAddBuffer(device, &buffer->header), WaveOk);
    }
    // Both headers are queued now. Until a is done it can neither be added twice nor unprepared,
    // and the device cannot be closed.
    EXPECT_EQ(waveInAddBuffer(device, &a.header), WaveStillPlaying);
    EXPECT_EQ(waveInUnprepareHeader(device, &a.header), WaveStillPlaying);
    EXPECT_EQ(waveInClose(device), WaveStillPlaying);

    // The samples repeat without a break across headers: the first takes 1, 2, 3, 1 and the second
    // goes on with 2, 3, 1.
    Device()->SetSamples({1, 2, 3});
    ASSERT_TRUE(Device()->CompleteNext(4));
    EXPECT_TRUE(a.Done());
    EXPECT_FALSE(b.Done());
    EXPECT_EQ(Bytes(a), (std::vector<char>{1, 2, 3, 1}));
    // A header handed back short keeps the count of what it holds.
    ASSERT_TRUE(Device()->CompleteNext(3));
    EXPECT_EQ(Bytes(b), (std::vector<char>{2, 3, 1}));
    EXPECT_EQ(heard.All(), (std::vector<WAVEHDR*>{&a.header, &b.header}));
    EXPECT_FALSE(Device()->CompleteNext(4)) << "nothing is queued";

    // Added again, a header starts empty and not done.
    ASSERT_EQ(waveInAddBuffer(device, &a.header), WaveOk);
    EXPECT_FALSE(a.Done());
    EXPECT_EQ(a.header.dwBytesRecorded, 0u);
    // Reset hands back the queued header although nothing was recorded into it, so it is done with
    // a count of 0.
    EXPECT_EQ(waveInReset(device), WaveOk);
    EXPECT_TRUE(a.Done());
    EXPECT_EQ(a.header.dwBytesRecorded, 0u);
    for (Buffer* buffer : {&a, &b})
        EXPECT_EQ(waveInUnprepareHeader(device, &buffer->header), WaveOk);
    EXPECT_EQ(waveInClose(device), WaveOk);
    // The close refused earlier does not count, only the one that succeeded.
    EXPECT_EQ(backend->InputsClosed(), 1);
    EXPECT_EQ(waveInStart(device), WaveInvalidHandle);
    EXPECT_EQ(waveInClose(device), WaveInvalidHandle);
    // Calls the device refused are in the log as well, such as the first waveInAddBuffer. The two
    // calls made on the closed handle are not, because they never reached the backend.
    EXPECT_EQ(backend->InputCalls(),
              (Calls{"waveInOpen", "waveInAddBuffer", "waveInStart", "waveInPrepareHeader", "waveInAddBuffer",
                     "waveInPrepareHeader", "waveInAddBuffer", "waveInAddBuffer", "waveInUnprepareHeader",
                     "waveInClose", "waveInAddBuffer", "waveInReset", "waveInUnprepareHeader",
                     "waveInUnprepareHeader", "waveInClose"}));
}

// Half-second buffers, as the recorder has them, filled by the clock.
TEST_F(FakeInput, StopHandsBackThePartBufferAndResetEveryOther)
{
    // At 16000 bytes a second a buffer of 8000 bytes lasts 500 ms, or 16 bytes for each
    // millisecond.
    HWAVEIN device = Open();
    Buffer a(8000);
    Buffer b(8000);
    Buffer c(8000);
    for (Buffer* buffer : {&a, &b, &c}) {
        ASSERT_EQ(waveInPrepareHeader(device, &buffer->header), WaveOk);
        ASSERT_EQ(waveInAddBuffer(device, &buffer->header), WaveOk);
    }
    // This second passes before the start and must not be credited to the recording later.
    now += 1000;
    Device()->CatchUp();
    EXPECT_EQ(heard.Count(), 0u) << "a stopped device records nothing";
    ASSERT_EQ(waveInStart(device), WaveOk);
    // 499 ms bring 7984 bytes, 16 short of a full buffer; the next millisecond completes it.
    now += 499;
    Device()->CatchUp();
    EXPECT_FALSE(a.Done());
    now += 1;
    Device()->CatchUp();
    EXPECT_TRUE(a.Done());
    EXPECT_EQ(a.header.dwBytesRecorded, 8000u);
    // 125 ms put 2000 bytes into b, the count that the stop below hands back.
    now += 125;
    Device()->CatchUp();
    EXPECT_FALSE(b.Done());

    ASSERT_EQ(waveInStop(device), WaveOk);
    EXPECT_TRUE(b.Done());
    EXPECT_EQ(b.header.dwBytesRecorded, 2000u);
    EXPECT_FALSE(c.Done()) << "an empty header stays queued over a stop";
    EXPECT_EQ(waveInStop(device), WaveOk);
    EXPECT_FALSE(c.Done()) << "nothing was recorded since the last stop";
    EXPECT_EQ(waveInUnprepareHeader(device, &c.header), WaveStillPlaying);

    // Unlike a stop, a reset also returns headers that hold nothing, and only then can c be
    // unprepared.
    ASSERT_EQ(waveInReset(device), WaveOk);
    EXPECT_TRUE(c.Done());
    EXPECT_EQ(c.header.dwBytesRecorded, 0u);
    EXPECT_EQ(heard.All(), (std::vector<WAVEHDR*>{&a.header, &b.header, &c.header}));
    for (Buffer* buffer : {&a, &b, &c})
        EXPECT_EQ(waveInUnprepareHeader(device, &buffer->header), WaveOk);
    EXPECT_EQ(waveInClose(device), WaveOk);
}

// A clock far ahead (a test that sleeps, a tick count that wraps) fills
// what is queued and loses the rest, as a sound card would.
TEST_F(FakeInput, CatchingUpALongGapFillsOnlyWhatIsQueued)
{
    HWAVEIN device = Open();
    Buffer a(6);
    ASSERT_EQ(waveInPrepareHeader(device, &a.header), WaveOk);
    ASSERT_EQ(waveInAddBuffer(device, &a.header), WaveOk);
    ASSERT_EQ(waveInStart(device), WaveOk);
    Device()->SetSamples({7, 8});
    // The gap is worth 64000000000 bytes, more than a 32-bit count can hold, yet only the 6 queued
    // bytes may be written.
    now += 4000000000u;
    Device()->CatchUp();
    EXPECT_EQ(Bytes(a), (std::vector<char>{7, 8, 7, 8, 7, 8}));
    // The first fill used three whole rounds of the two samples, so this one starts with 7 again.
    // Of the 16 bytes due, 10 find no buffer and are lost.
    ASSERT_EQ(waveInAddBuffer(device, &a.header), WaveOk);
    now += 1;
    Device()->CatchUp();
    EXPECT_EQ(Bytes(a), (std::vector<char>{7, 8, 7, 8, 7, 8})) << "16 bytes were due in that millisecond";
    EXPECT_EQ(waveInReset(device), WaveOk);
    EXPECT_EQ(waveInClose(device), WaveOk);
}

// Each case: the results of prepare, add, start, whether a header could
// be completed, unprepare, stop, whether the device still runs, and reset.
TEST_F(FakeInput, AFailedCallChangesNothing)
{
    struct Case {
        const char* call;
        int result;
        std::vector<int> results;
    };
    const int E = WaveError;
    const int M = WaveNoMemory;
    // A failed prepare leaves the header unprepared, so the add is refused too and nothing can be
    // completed. A failed start leaves the header queued on a stopped device: completing it gives
    // 0 and unprepare answers WaveStillPlaying. After a failed stop the device still counts as
    // started, which is the 1 in the seventh place.
    for (const Case& failing : {Case{"waveInPrepareHeader", M, {M, WaveUnprepared, 0, 0, 0, 0, 0, 0}},
                                Case{"waveInAddBuffer", E, {0, E, 0, 0, 0, 0, 0, 0}},
                                Case{"waveInStart", E, {0, 0, E, 0, WaveStillPlaying, 0, 0, 0}},
                                Case{"waveInUnprepareHeader", WaveInvalidParameter,
                                     {0, 0, 0, 1, WaveInvalidParameter, 0, 0, 0}},
                                Case{"waveInStop", E, {0, 0, 0, 1, 0, E, 1, 0}},
                                Case{"waveInReset", E, {0, 0, 0, 1, 0, 0, 0, E}}}) {
        SCOPED_TRACE(failing.call);
        HWAVEIN device = Open();
        Buffer a(4);
        // Set after the open, so that only the calls below can fail.
        backend->FailInputCall(failing.call, failing.result);
        std::vector<int> results;
        results.push_back(waveInPrepareHeader(device, &a.header));
        results.push_back(waveInAddBuffer(device, &a.header));
        results.push_back(waveInStart(device));
        results.push_back(Device()->CompleteNext(2));
        results.push_back(waveInUnprepareHeader(device, &a.header));
        results.push_back(waveInStop(device));
        results.push_back(Device()->IsStarted());
        results.push_back(waveInReset(device));
        EXPECT_EQ(results, failing.results);
        // Lifts the failure so that reset and close can end this round; in the last case the reset
        // itself was the failing call.
        backend->FailInputCall(failing.call, WaveOk);
        EXPECT_EQ(waveInReset(device), WaveOk);
        EXPECT_EQ(waveInClose(device), WaveOk);
    }
    // A failed close still ends the handle.
    HWAVEIN device = Open();
    backend->FailInputCall("waveInClose", WaveError);
    EXPECT_EQ(waveInClose(device), WaveError);
    EXPECT_EQ(waveInClose(device), WaveInvalidHandle);
}

TEST(WaveIn, OpenRefusesWhatTheDeviceCannotRecord)
{
    auto fake = std::make_shared<FakeWaveBackend>(1, 1);
    fake->Accept(WaveDirection::Input, 0, 8000, 8, 1);
    // The output's formats are not the input's.
    fake->Accept(WaveDirection::Output, 0, 8000, 16, 1);
    // One 16-bit mono frame takes 2 bytes, so a block size of 4 contradicts the other fields.
    WaveFormat skewed = MakePcmFormat(8000, 16, 1);
    skewed.blockAlign = 4;
    struct Case {
        std::shared_ptr<WaveBackend> backend;
        int device;
        WaveFormat format;
        int result;
    };
    const std::shared_ptr<WaveBackend> null = std::make_shared<NullWaveBackend>();
    for (const Case& refused : {Case{fake, 0, MakePcmFormat(8000, 16, 1), WaveBadFormat},
                                Case{fake, 1, MakePcmFormat(8000, 8, 1), WaveBadDeviceId},
                                Case{fake, -1, MakePcmFormat(8000, 8, 1), WaveBadDeviceId},
                                Case{null, 1, MakePcmFormat(8000, 8, 1), WaveBadDeviceId},
                                Case{null, 0, MakePcmFormat(8000, 24, 1), WaveBadFormat},
                                Case{null, 0, MakePcmFormat(8000, 16, 3), WaveBadFormat},
                                Case{null, 0, skewed, WaveBadFormat}}) {
        SCOPED_TRACE(refused.result);
        ScopedBackend installed(refused.backend);
        // Starts as a non-null value, so the null check below proves that a refused open clears
        // the handle.
        HWAVEIN device = reinterpret_cast<HWAVEIN>(1);
        EXPECT_EQ(waveInOpen(&device, refused.device, refused.format, nullptr, 0), refused.result);
        EXPECT_EQ(device, nullptr);
    }
    // The format is one the device accepts, so the error can only come from the open itself. The
    // count of 0 covers the refused cases above as well.
    fake->FailOpen(WaveDirection::Input, 0, WaveAllocated);
    ScopedBackend installed(fake);
    HWAVEIN device = nullptr;
    EXPECT_EQ(waveInOpen(&device, 0, MakePcmFormat(8000, 8, 1), nullptr, 0), WaveAllocated);
    EXPECT_EQ(fake->InputsOpened(), 0);
    EXPECT_EQ(waveInOpen(nullptr, 0, MakePcmFormat(8000, 8, 1), nullptr, 0), WaveInvalidParameter);
}

// The null device: silence, at the pace a sound card would deliver it.
TEST(WaveIn, NullDeviceRecordsSilenceAtRealTimePace)
{
    ScopedBackend installed(std::make_shared<NullWaveBackend>());
    for (int bits : {8, 16}) {
        SCOPED_TRACE(bits);
        // 8-bit samples are unsigned with their middle at 0x80, while 16-bit samples are signed
        // and rest at 0.
        const char silence = bits == 8 ? char(0x80) : char(0);
        Heard heard;
        HWAVEIN device = nullptr;
        const WaveFormat format = MakePcmFormat(8000, bits, 2);
        ASSERT_EQ(waveInOpen(&device, 0, format, Heard::Callback, heard.Instance()), WaveOk);
        // 100 ms each.
        Buffer a(size_t(format.bytesPerSecond / 10), 0x55);
        // The fill value 0x55 is silence in neither format, so a byte the device failed to write
        // spoils the count below.
        Buffer b(size_t(format.bytesPerSecond / 10), 0x55);
        for (Buffer* buffer : {&a, &b}) {
            ASSERT_EQ(waveInPrepareHeader(device, &buffer->header), WaveOk);
            ASSERT_EQ(waveInAddBuffer(device, &buffer->header), WaveOk);
        }
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(waveInStart(device), WaveOk);
        ASSERT_TRUE(heard.Await(2));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(heard.All(), (std::vector<WAVEHDR*>{&a.header, &b.header}));
        // Two buffers of 100 ms take 0.2 seconds. The lower bound leaves a little room for timing,
        // and the upper one is wide enough for a busy machine.
        EXPECT_GE(seconds, 0.18);
        EXPECT_LT(seconds, 3.0);
        for (Buffer* buffer : {&a, &b}) {
            EXPECT_EQ(buffer->header.dwBytesRecorded, buffer->header.dwBufferLength);
            EXPECT_EQ(std::count(buffer->bytes.begin(), buffer->bytes.end(), silence), ptrdiff_t(buffer->bytes.size()));
        }
        EXPECT_EQ(waveInReset(device), WaveOk);
        EXPECT_EQ(waveInClose(device), WaveOk);
    }
}

TEST(WaveIn, NullDeviceStopsAndResetsAtAnyPoint)
{
    ScopedBackend installed(std::make_shared<NullWaveBackend>());
    // The buffers below hold a full second each, so a stop after at most 70 ms is expected to find
    // the first one part filled or still empty.
    for (int wait : {0, 1, 30, 70}) {
        SCOPED_TRACE(wait);
        Heard heard;
        HWAVEIN device = nullptr;
        const WaveFormat format = MakePcmFormat(44100, 16, 2);
        ASSERT_EQ(waveInOpen(&device, 0, format, Heard::Callback, heard.Instance()), WaveOk);
        // Held by pointer so that the buffers can be freed while the device is still open.
        auto a = std::make_unique<Buffer>(size_t(format.bytesPerSecond));
        auto b = std::make_unique<Buffer>(size_t(format.bytesPerSecond));
        for (Buffer* buffer : {a.get(), b.get()}) {
            ASSERT_EQ(waveInPrepareHeader(device, &buffer->header), WaveOk);
            ASSERT_EQ(waveInAddBuffer(device, &buffer->header), WaveOk);
        }
        ASSERT_EQ(waveInStart(device), WaveOk);
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        ASSERT_EQ(waveInStop(device), WaveOk);
        const uint32_t partBytes = a->header.dwBytesRecorded;
        // If the stop came before anything was recorded, a is still queued and only the reset
        // returns it. Otherwise it came back part filled, in whole frames of 4 bytes.
        if (a->Done()) {
            EXPECT_GT(partBytes, 0u);
            EXPECT_LT(partBytes, a->header.dwBufferLength);
            EXPECT_EQ(partBytes % uint32_t(format.blockAlign), 0u);
        }
        EXPECT_FALSE(b->Done());
        // Stopped, the device fills nothing more.
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        EXPECT_EQ(a->header.dwBytesRecorded, partBytes);
        ASSERT_EQ(waveInReset(device), WaveOk);
        EXPECT_TRUE(a->Done());
        EXPECT_TRUE(b->Done());
        EXPECT_EQ(b->header.dwBytesRecorded, 0u);
        // One report per header: the reset must not report a again if the stop already did.
        EXPECT_EQ(heard.Count(), 2u);
        // The device writes into no buffer after the reset: freeing them is safe.
        a.reset();
        b.reset();
        EXPECT_EQ(waveInClose(device), WaveOk);
    }
}

// A late thread loses input to an overrun; the stream is made ready again
// and the recording goes on.
TEST(WaveIn, CaptureGoesOnAfterAnOverrun)
{
    struct Case {
        std::vector<long> reads; // frames, or an error
        int recoverResult;
        bool whole;
        std::vector<int> recovered;
    };
    // In the first case 2 and 3 frames make up the 5 asked for; -EPIPE goes through recover, while
    // -EAGAIN is simply read again. In the last case recover fails too, so the read gives up with
    // 2 frames.
    for (const Case& run : {Case{{2, -EPIPE, -EAGAIN, 3}, 0, true, {-EPIPE}},
                            Case{{1, -ESTRPIPE, 1, -EPIPE, 3}, 0, true, {-ESTRPIPE, -EPIPE}},
                            Case{{2, -EIO}, -EIO, false, {-EIO}}}) {
        size_t next = 0;
        char value = 0;
        std::vector<int> recovered;
        // Plays back the script, writing 2 bytes a frame with values that count up, so a gap or an
        // overwritten frame would show in the data. An error is negative and writes nothing, and
        // at() throws if more reads are made than scripted.
        const CaptureRead read = [&](char* data, uint32_t frames) {
            const long answer = run.reads.at(next++);
            for (long i = 0; i < std::min(answer, long(frames)) * 2; ++i)
                data[i] = ++value;
            return answer;
        };
        const CaptureRecover recover = [&](int error) {
            recovered.push_back(error);
            return run.recoverResult;
        };
        std::vector<char> data(10, 0);
        EXPECT_EQ(ReadCapturedFrames(read, recover, data.data(), 5, 2), run.whole);
        EXPECT_EQ(recovered, run.recovered);
        if (run.whole) {
            EXPECT_EQ(data, (std::vector<char>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        }
    }
}

// ALSA's own "null" device; the path through ALSA is the one a sound card gets.
TEST(WaveIn, AlsaDeviceFillsTheQueue)
{
    const WaveFormat format = MakePcmFormat(22050, 16, 1);
    auto source = std::make_unique<AlsaWaveSource>();
    if (source->Open("null", format) != WaveOk)
        GTEST_SKIP() << "ALSA has no null capture device here";
    Heard heard;
    // heard is declared first so that it outlives the device that reports to it. The device takes
    // over the opened source.
    ThreadedWaveIn device(std::move(source), format, Heard::Callback, heard.Instance());
    // At 44100 bytes a second each buffer holds 100 ms.
    Buffer a(4410);
    Buffer b(4410);
    Buffer c(4410);
    for (Buffer* buffer : {&a, &b, &c}) {
        // The device is used directly, without the waveIn calls, so the flag waveInPrepareHeader
        // would set is set by hand.
        buffer->header.dwFlags = WHDR_PREPARED;
        ASSERT_EQ(device.AddBuffer(&buffer->header), WaveOk);
    }
    device.Start();
    // Only two headers are awaited. How far c has got when the stop arrives is open, so it is
    // checked only after the reset, which must return it in any case.
    ASSERT_TRUE(heard.Await(2));
    device.Stop();
    EXPECT_EQ(a.header.dwBytesRecorded, 4410u);
    EXPECT_EQ(b.header.dwBytesRecorded, 4410u);
    device.Reset();
    EXPECT_TRUE(c.Done());
    EXPECT_EQ(heard.All()[0], &a.header);
    EXPECT_EQ(heard.All()[1], &b.header);
    EXPECT_EQ(device.Close(), WaveOk);
}
