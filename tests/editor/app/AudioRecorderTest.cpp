#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AudioRecorderNonThreaded.h"
#include "DocumentFixture.h"
#include "RecorderListener.h"
#include "platform/Clock.h"
#include "platform/File.h"
#include "platform/FileFaults.h"
#include "platform/HookSlot.h"
#include "platform/WaveDevices.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/FakeWaveIn.h"

using platform::WaveDirection;
using platform::testing::FakeWaveBackend;

namespace {

class CountingListener : public RecorderListener {
public:
    void RecordingFailed() override { ++failures; }
    int failures = 0;
};

// `pattern` repeated until `size` bytes.
Bytes Repeated(const Bytes& pattern, size_t size)
{
    Bytes bytes;
    while (bytes.size() < size)
        bytes.insert(bytes.end(), pattern.begin(), pattern.end());
    bytes.resize(size);
    return bytes;
}

// A pattern that shows any lost, doubled or shifted byte.
Bytes Counting(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 7 + i / 251);
    return bytes;
}

} // namespace

// The recorder on the fake input device with the fake clock: the device
// records what the test says, when it says.
class AudioRecorderTest : public DocumentFixture {
public:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        for (int bits : {8, 16})
            for (int channels : {1, 2})
                for (int rate : {11025, 44100})
                    backend->Accept(WaveDirection::Input, 0, rate, bits, channels);
        platform::SetWaveBackend(backend);
        app->recorder.SetListener(&listener);
    }

    void TearDown() override
    {
        platform::ClearFileFaults();
        app->recorder.StopRecording();
        app->recorder.StopMonitoring();
        app->recorder.SetListener(&app->recordingWindows);
        file.Close();
        platform::SetWaveBackend(nullptr);
        DocumentFixture::TearDown();
    }

    int Start(int bits = 16, int channels = 2, int rate = 44100, int device = 0)
    {
        NewDocument(bits, channels, {}, {}, rate);
        file = platform::File::Open(app->tempFileA.pcmPath, platform::FileAccess::Write,
                                    platform::FileCreation::CreateAlways);
        return app->recorder.StartRecording(device, doc.get(), nullptr, &file);
    }

    platform::testing::FakeWaveIn* Device() const { return backend->OpenInputDevice(); }

    // The device records for `ms` of the clock, the dialog's timer polling every 40 ms.
    void Run(uint32_t ms)
    {
        for (uint32_t passed = 0; passed < ms; passed += 40) {
            now += std::min<uint32_t>(40, ms - passed);
            Device()->CatchUp();
            app->recorder.RecordPoll();
        }
    }

    Bytes Written()
    {
        file.Close();
        uint64_t size = 0;
        platform::File read =
            platform::File::Open(app->tempFileA.pcmPath, platform::FileAccess::Read, platform::FileCreation::OpenExisting);
        read.Size(&size);
        return Contents(app->tempFileA.pcmPath, uint32_t(size));
    }

    void ExpectIdleAndClosed()
    {
        EXPECT_EQ(app->recorder.GetState(), RECORDER_IDLE);
        EXPECT_FALSE(app->recorder.HasDevice());
        EXPECT_EQ(backend->OpenInputDevice(), nullptr);
        EXPECT_EQ(backend->InputsClosed(), backend->InputsOpened());
    }

    std::shared_ptr<FakeWaveBackend> backend = std::make_shared<FakeWaveBackend>(1, 1);
    CountingListener listener;
    platform::File file;
    // Not 0: a write tick of 0 means none yet.
    uint32_t now = 100000;
    platform::ScopedHook<platform::TickCountSource> clock{platform::SetTickCountSource, [this] { return now; }};
};

TEST_F(AudioRecorderTest, OpensTheDocumentsFormatAndQueuesBothBuffers)
{
    ASSERT_EQ(Start(16, 2, 44100), RESULT_OK);
    const platform::WaveFormat opened = Device()->Format();
    // Format tag PCM, 2 channels, 44100 Hz, 176400 bytes a second, 4-byte frames, 16 bits, no extra bytes.
    EXPECT_EQ(opened.channels, 2);
    EXPECT_EQ(opened.sampleRate, 44100);
    EXPECT_EQ(opened.bytesPerSecond, 176400);
    EXPECT_EQ(opened.blockAlign, 4);
    EXPECT_EQ(opened.bitsPerSample, 16);
    EXPECT_EQ(backend->InputCalls(),
              (std::vector<std::string>{"waveInOpen", "waveInStart", "waveInPrepareHeader", "waveInPrepareHeader",
                                        "waveInAddBuffer", "waveInAddBuffer"}));
    EXPECT_EQ(app->recorder.GetState(), RECORDER_RECORDING);
    EXPECT_EQ(Device()->Queued(), 2u);
    EXPECT_EQ(app->recorder.GetBufferSize(), 88200u);
}

// 11025 Hz makes half a second an odd number of bytes for every frame size
// above one byte: the buffers and so every write must still be whole frames.
TEST_F(AudioRecorderTest, RecordingsAtElevenKilohertzStayWholeFrames)
{
    const struct {
        int bits, channels;
        uint32_t buffer;
    } cases[] = {{8, 1, 5512}, {8, 2, 11024}, {16, 1, 11024}, {16, 2, 22048}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bits << " bits, " << c.channels << " channels");
        ASSERT_EQ(Start(c.bits, c.channels, 11025), RESULT_OK);
        EXPECT_EQ(app->recorder.GetBufferSize(), c.buffer);
        const Bytes pattern = Counting(3 * 44100);
        Device()->SetSamples(pattern);
        // 1.73 s: three buffers and a partly filled fourth.
        Run(1730);
        // The device hands over a partly filled buffer with a split frame.
        Device()->CompleteNext(3);
        ASSERT_EQ(app->recorder.StopRecording(), RESULT_OK);
        const uint32_t frame = uint32_t(c.bits / 8 * c.channels);
        const Bytes written = Written();
        EXPECT_EQ(written.size(), app->recorder.GetBytesRecorded());
        EXPECT_EQ(written.size() % frame, 0u);
        EXPECT_GE(written.size(), 3 * c.buffer);
        // What the device recorded, in order, nothing doubled or lost.
        EXPECT_EQ(written, Slice(pattern, 0, written.size()));
        ExpectIdleAndClosed();
    }
}

// Stopped after 1.2 s of 44100 Hz 16-bit stereo: the two buffers the polls
// wrote and the 0.2 s the device had recorded into the third.
TEST_F(AudioRecorderTest, StopKeepsWhatTheDeviceRecordedSinceTheLastPoll)
{
    ASSERT_EQ(Start(16, 2, 44100), RESULT_OK);
    Device()->SetSamples(Counting(4000));
    Run(1200);
    EXPECT_EQ(app->recorder.GetBytesRecorded(), 176400u);
    ASSERT_EQ(app->recorder.StopRecording(), RESULT_OK);
    EXPECT_EQ(app->recorder.GetBytesRecorded(), 211680u);
    EXPECT_EQ(Written(), Repeated(Counting(4000), 211680));
    ExpectIdleAndClosed();

    // A finished buffer no poll has handled yet is kept too, before the partial one.
    ASSERT_EQ(Start(16, 2, 44100), RESULT_OK);
    Device()->SetSamples(Counting(4000));
    now += 700;
    Device()->CatchUp();
    ASSERT_EQ(app->recorder.StopRecording(), RESULT_OK);
    EXPECT_EQ(Written(), Repeated(Counting(4000), 123480));
}

TEST_F(AudioRecorderTest, HandledBuffersGoBackToTheDeviceSilent)
{
    // Full scale for both widths; after a refill the buffer being filled
    // reads as silence until the device writes into it.
    for (int bits : {8, 16}) {
        SCOPED_TRACE(bits);
        ASSERT_EQ(Start(bits, 2, 44100), RESULT_OK);
        Device()->SetSamples(bits == 8 ? Bytes{0xFF, 0x00} : Bytes{0xFF, 0x7F, 0x01, 0x80});
        const uint32_t buffer = app->recorder.GetBufferSize();
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(Device()->CompleteNext(buffer));
            now += 40;
            app->recorder.RecordPoll();
        }
        // 0.2 s into the buffer the device is to fill next, of which it recorded nothing.
        now += 200;
        int left = -1, right = -1;
        ASSERT_EQ(app->recorder.GetInputLevels(bits / 8 * 2, &left, &right), 1);
        EXPECT_EQ(left, 0);
        EXPECT_EQ(right, 0);
        app->recorder.StopRecording();
    }
}

TEST_F(AudioRecorderTest, InputLevelsWaitForFortyMillisecondsOfEachBuffer)
{
    ASSERT_EQ(Start(16, 2, 44100), RESULT_OK);
    // 16384 on both sides.
    Device()->SetSamples({0x00, 0x40, 0x00, 0x40});
    int left = -1, right = -1;
    now += 39;
    Device()->CatchUp();
    EXPECT_EQ(app->recorder.GetInputLevels(4, &left, &right), 0);
    EXPECT_EQ(left, -1);
    now += 1;
    Device()->CatchUp();
    ASSERT_EQ(app->recorder.GetInputLevels(4, &left, &right), 1);
    EXPECT_EQ(left, 49);
    EXPECT_EQ(right, 49);
    EXPECT_EQ(AudioRecorderNonThreaded().GetInputLevels(4, &left, &right), 0);
}

// The delay rule by its arithmetic: a poll more than 1200 ms after the last
// write writes nothing; the next one shows the one report; 1200 ms is on time.
TEST_F(AudioRecorderTest, LatePollsStopWritingAndReportOnce)
{
    ASSERT_EQ(Start(16, 2, 44100), RESULT_OK);
    const uint32_t buffer = app->recorder.GetBufferSize();
    ASSERT_TRUE(Device()->CompleteNext(buffer));
    app->recorder.RecordPoll(); // T: the first write
    EXPECT_EQ(app->recorder.GetBytesRecorded(), buffer);
    ASSERT_TRUE(Device()->CompleteNext(buffer));
    now += 1200;
    app->recorder.RecordPoll();
    EXPECT_EQ(app->recorder.GetBytesRecorded(), 2 * buffer) << "1200 ms is on time";
    EXPECT_EQ(listener.failures, 0);

    ASSERT_TRUE(Device()->CompleteNext(buffer));
    now += 1201;
    app->recorder.RecordPoll();
    EXPECT_EQ(app->recorder.GetBytesRecorded(), 2 * buffer);
    EXPECT_EQ(listener.failures, 0);
    now += 40;
    app->recorder.RecordPoll();
    EXPECT_EQ(listener.failures, 1);
    for (int i = 0; i < 10; ++i) {
        now += 40;
        app->recorder.RecordPoll();
    }
    EXPECT_EQ(listener.failures, 1);
    EXPECT_EQ(app->recorder.GetBytesRecorded(), 2 * buffer);
    // Writing has stopped, so neither is the tail written.
    ASSERT_EQ(app->recorder.StopRecording(), RESULT_OK);
    EXPECT_EQ(app->recorder.GetBytesRecorded(), 2 * buffer);
    EXPECT_EQ(Written().size(), 2 * buffer);
    ExpectIdleAndClosed();
}

TEST_F(AudioRecorderTest, AFullDiskStopsTheRecordingWithWhatIsOnDisk)
{
    ASSERT_EQ(Start(16, 2, 44100), RESULT_OK);
    Device()->SetSamples(Counting(4000));
    // The first buffer's write passes, the second finds no room.
    platform::InjectFileFault(platform::FileOp::Write, "temp_a", ENOSPC, 1, 1);
    Run(1100);
    EXPECT_TRUE(app->recorder.WritingStopped());
    EXPECT_EQ(app->recorder.GetBytesRecorded(), 88200u);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().find(app->tempFileA.pcmPath), std::string::npos) << boxes.Last();
    EXPECT_NE(boxes.Last().find("System Error Msg: "), std::string::npos) << boxes.Last();
    ASSERT_EQ(app->recorder.StopRecording(), RESULT_OK);
    EXPECT_EQ(app->recorder.GetBytesRecorded(), 88200u);
    EXPECT_EQ(Written(), Repeated(Counting(4000), 88200));
    EXPECT_EQ(boxes.Count(), 1u);
    ExpectIdleAndClosed();
}

TEST_F(AudioRecorderTest, ARecordingStopsAtTheLargestSizeTheDocumentCanHold)
{
    NewDocument(16, 2, {}, {}, 44100);
    // A document this long only in its count: the recorder reads nothing else of it.
    doc->dataLength = std::numeric_limits<uint32_t>::max() - 100002;
    file = platform::File::Open(app->tempFileA.pcmPath, platform::FileAccess::Write,
                                platform::FileCreation::CreateAlways);
    ASSERT_EQ(app->recorder.StartRecording(0, doc.get(), nullptr, &file), RESULT_OK);
    Run(1600);
    EXPECT_TRUE(app->recorder.WritingStopped());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().find("largest size"), std::string::npos) << boxes.Last();
    ASSERT_EQ(app->recorder.StopRecording(), RESULT_OK);
    // 100002 bytes are left; whole frames of them.
    EXPECT_EQ(app->recorder.GetBytesRecorded(), 100000u);
    EXPECT_EQ(Written().size(), 100000u);
    EXPECT_EQ(boxes.Count(), 1u);
}

// Every device call that can fail, in the phase where it fails: the box
// names the routine and the call, and the recorder ends idle with the
// device closed, ready to record again.
TEST_F(AudioRecorderTest, EveryDeviceFailureIsNamedAndLeavesNothingOpen)
{
    enum Phase { AtStart, AtPoll, AtStop, AtMonitorStart, AtMonitorHandle, AtMonitorStop };
    const struct {
        Phase phase;
        const char* call;
        const char* label;
        const char* function;
    } cases[] = {
        {AtStart, "waveInOpen", "AudioRecorderNonThreaded::SetupRecorder", "waveInOpen"},
        {AtStart, "waveInStart", "AudioRecorderNonThreaded::StartRecording", "waveInStart"},
        {AtStart, "waveInPrepareHeader", "AudioRecorderNonThreaded::StartRecording", "waveInPrepareHeader"},
        {AtStart, "waveInAddBuffer", "AudioRecorderNonThreaded::StartRecording", "waveInAddBuffer"},
        {AtPoll, "waveInUnprepareHeader", "AudioRecorderNonThreaded::HandleBuffer", "waveInUnprepareHeader"},
        {AtPoll, "waveInPrepareHeader", "AudioRecorderNonThreaded::HandleBuffer", "waveInPrepareHeader"},
        {AtPoll, "waveInAddBuffer", "AudioRecorderNonThreaded::HandleBuffer", "waveInAddBuffer"},
        {AtStop, "waveInStop", "AudioRecorderNonThreaded::StopRecording", "waveInStop"},
        {AtStop, "waveInUnprepareHeader", "AudioRecorderNonThreaded::StopRecording", "waveInUnprepareHeader"},
        {AtStop, "waveInClose", "AudioRecorderNonThreaded::ShutdownRecorder", "waveInClose"},
        {AtMonitorStart, "waveInOpen", "AudioRecorderNonThreaded::SetupRecorder", "waveInOpen"},
        {AtMonitorStart, "waveInStart", "AudioRecorderNonThreaded::StartMonitoring", "waveInStart"},
        {AtMonitorStart, "waveInPrepareHeader", "AudioRecorderNonThreaded::StartMonitoring", "waveInPrepareHeader"},
        {AtMonitorStart, "waveInAddBuffer", "AudioRecorderNonThreaded::StartMonitoring", "waveInAddBuffer"},
        {AtMonitorHandle, "waveInUnprepareHeader", "AudioMonitor::HandleBuffer", "waveInUnprepareHeader"},
        {AtMonitorHandle, "waveInPrepareHeader", "AudioMonitor::HandleBuffer", "waveInPrepareHeader"},
        {AtMonitorHandle, "waveInAddBuffer", "AudioMonitor::HandleBuffer", "waveInAddBuffer"},
        {AtMonitorStop, "waveInStop", "AudioRecorderNonThreaded::StopMonitoring", "waveInStop"},
        {AtMonitorStop, "waveInUnprepareHeader", "AudioRecorderNonThreaded::StopMonitoring", "waveInUnprepareHeader"},
        {AtMonitorStop, "waveInClose", "AudioRecorderNonThreaded::ShutdownRecorder", "waveInClose"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.phase << " " << c.call);
        boxes.Clear();
        const bool monitoring = c.phase >= AtMonitorStart;
        const bool starting = c.phase == AtStart || c.phase == AtMonitorStart;
        const bool stopping = c.phase == AtStop || c.phase == AtMonitorStop;
        if (starting)
            backend->FailInputCall(c.call, platform::WaveNoMemory);
        const int started = monitoring ? app->recorder.StartMonitoring(0, nullptr, nullptr) : Start();
        EXPECT_EQ(started, starting ? RESULT_FAILED : RESULT_OK);
        if (!starting) {
            for (int i = 0; i < 8; ++i)
                Device()->CompleteNext(monitoring ? 1024 : app->recorder.GetBufferSize());
            backend->FailInputCall(c.call, platform::WaveNoMemory);
            if (c.phase == AtPoll)
                app->recorder.RecordPoll();
            if (c.phase == AtMonitorHandle)
                app->recorder.HandleMonitorBuffer();
            if (stopping) {
                EXPECT_EQ(monitoring ? app->recorder.StopMonitoring() : app->recorder.StopRecording(), RESULT_FAILED);
            }
        }
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().rfind(std::string("Local Function (") + c.label + ") calling Wave Function ("
                                         + c.function + ") Error: ",
                                     0),
                  0u)
            << boxes.Last();
        backend->FailInputCall(c.call, platform::WaveOk);
        if (!starting && !stopping) {
            EXPECT_EQ(monitoring ? app->recorder.StopMonitoring() : app->recorder.StopRecording(), RESULT_OK);
        }
        file.Close();
        ExpectIdleAndClosed();
        // Nothing is left that keeps the next start from working.
        ASSERT_EQ(Start(), RESULT_OK);
        ASSERT_EQ(app->recorder.StopRecording(), RESULT_OK);
        ExpectIdleAndClosed();
    }
}

TEST_F(AudioRecorderTest, BadDevicesEndTheStartWithTheirMessage)
{
    const struct {
        const char* what;
        int bits, channels, rate, device;
        const char* error;
    } cases[] = {
        {"a format the device refuses", 16, 2, 22050, 0, "waveInOpen"},
        {"a device number this machine lacks", 16, 2, 44100, 7, "waveInOpen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        EXPECT_EQ(Start(c.bits, c.channels, c.rate, c.device), RESULT_FAILED);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_NE(boxes.Last().find("(AudioRecorderNonThreaded::SetupRecorder) calling Wave Function (waveInOpen)"),
                  std::string::npos);
        EXPECT_EQ(app->recorder.GetBytesRecorded(), 0u);
        ExpectIdleAndClosed();
    }
}

TEST_F(AudioRecorderTest, MonitoringOpensOneFormatWhateverTheDocument)
{
    backend->Accept(WaveDirection::Input, 0, 44100, 16, 2);
    NewDocument(8, 1, {}, {}, 8000);
    ASSERT_EQ(app->recorder.StartMonitoring(0, doc.get(), nullptr), RESULT_OK);
    const platform::WaveFormat opened = Device()->Format();
    EXPECT_EQ(opened.channels, 2);
    EXPECT_EQ(opened.sampleRate, 44100);
    EXPECT_EQ(opened.bitsPerSample, 16);
    EXPECT_EQ(Device()->Queued(), 8u);
    // Left -32768 (loudest, measured in 32 bits), right 16384.
    Device()->SetSamples({0x00, 0x80, 0x00, 0x40});
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(Device()->CompleteNext(AudioRecorderNonThreaded::kMonitorBufferBytes));
    app->recorder.HandleMonitorBuffer();
    int left = 0, right = 0;
    app->recorder.GetMonitorLevels(&left, &right);
    EXPECT_EQ(left, 99);
    EXPECT_EQ(right, 49);
    EXPECT_EQ(Device()->Queued(), 8u) << "every finished buffer goes back";
    // Recording waits until monitoring ends; the one handle is not shared.
    EXPECT_EQ(Start(), RESULT_FAILED);
    ASSERT_EQ(app->recorder.StopMonitoring(), RESULT_OK);
    ExpectIdleAndClosed();

    backend->FailOpen(WaveDirection::Input, 0, platform::WaveAllocated);
    EXPECT_EQ(app->recorder.StartMonitoring(0, nullptr, nullptr), RESULT_FAILED);
    ExpectIdleAndClosed();
}
