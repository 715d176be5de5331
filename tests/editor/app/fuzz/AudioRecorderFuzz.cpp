// Random device behaviour under the recorder: headers handed back with any
// byte count, any samples, clock jumps, failing device calls, stops and
// restarts, monitoring in between. Whatever the device does, the file holds
// whole frames and exactly the bytes the recorder counts, the levels stay in
// 0..99, and every stop leaves the recorder idle with the device closed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AudioRecorderNonThreaded.h"
#include "EditorDoc.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "SlowCallCheck.h"
#include "platform/Clock.h"
#include "platform/File.h"
#include "platform/HookSlot.h"
#include "platform/WaveDevices.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/FakeWaveIn.h"
#include "platform/testing/MessageBoxRecorder.h"

using platform::WaveDirection;
using platform::testing::FakeWaveBackend;

namespace {

// The folder is made on the first call and kept until the process ends, so every input run in the
// process writes into the same one.
const std::string& Folder()
{
    static const ScratchFolder folder;
    return folder.Path();
}

// Every call but the reset: a device that can neither be reset nor closed
// keeps writing into the buffers it holds, which nothing can make safe.
constexpr const char* kCalls[] = {"waveInOpen",          "waveInStart",     "waveInStop",           "waveInClose",
                                  "waveInPrepareHeader", "waveInAddBuffer", "waveInUnprepareHeader"};
// The constructor draws the index with Below(4), so the length here and that bound change
// together.
constexpr int kRates[] = {8000, 11025, 22050, 44100};

// Opens the file anew by path, so the writing handle is closed first, as Stop does.
uint64_t FileSize(const std::string& path)
{
    platform::File file = platform::File::Open(path, platform::FileAccess::Read, platform::FileCreation::OpenExisting);
    uint64_t size = 0;
    file.Size(&size);
    return size;
}

// Plays one input as a series of device events and recorder calls. All choices come from the
// input's bytes, so the order and number of draws give the bytes their meaning: moving a draw
// makes an old input play another scenario.
class Session {
public:
    explicit Session(FuzzInput& in) : in(in)
    {
        doc.bitsPerSample = int16_t(in.Byte() & 1 ? 16 : 8);
        doc.channels = int16_t(in.Byte() & 1 ? 2 : 1);
        doc.sampleRate = kRates[in.Below(4)];
        // Half of the byte values give the document a length of up to 4294967295, so that a
        // recording can meet the 32-bit limit that Stop checks.
        doc.dataLength = in.Byte() & 1 ? in.U32() : 0;
        backend->Accept(WaveDirection::Input, 0, doc.sampleRate, doc.bitsPerSample, doc.channels);
        backend->Accept(WaveDirection::Input, 0, 44100, 16, 2);
    }

    void Run()
    {
        // Both hooks end with this function, while the recorder lives on as a member. Everything
        // is therefore stopped below, with the fake devices and clock still in place.
        platform::ScopedHook<std::shared_ptr<platform::WaveBackend>> installed{platform::SetWaveBackend, backend};
        platform::ScopedHook<platform::TickCountSource> clock{platform::SetTickCountSource, [this] { return now; }};
        for (int step = 0; step < 200 && !in.Done(); ++step) {
            SlowCallCheck slow("a recorder step");
            Step();
        }
        Stop();
        recorder.StopMonitoring();
        Check(recorder.GetState() == RECORDER_IDLE && !recorder.HasDevice(), "idle and closed at the end");
    }

private:
    // The device is fetched again on each step because an earlier step may have opened or closed
    // it; null means there is none to drive.
    void Step()
    {
        platform::testing::FakeWaveIn* device = backend->OpenInputDevice();
        switch (in.Byte() % 10) {
        case 0:
            if (device)
                device->CompleteNext(in.Count(200000));
            break;
        case 1: {
            std::vector<uint8_t> samples(1 + in.Below(16));
            for (uint8_t& byte : samples)
                byte = in.Byte();
            if (device)
                device->SetSamples(samples);
            break;
        }
        case 2:
            // The clock moves even without a device, and before the device catches up.
            now += in.Count(5000);
            if (device)
                device->CatchUp();
            break;
        case 3: recorder.RecordPoll(); break;
        case 4: {
            // Starting at -1 makes a call that reports success without writing the levels fail the
            // check.
            int left = -1, right = -1;
            if (recorder.GetInputLevels(int(in.Below(9)), &left, &right) == 1)
                Check(left >= 0 && left <= 99 && right >= 0 && right <= 99, "input levels 0..99");
            break;
        }
        // Below(7) matches the length of kCalls. 86 of the 256 byte values pass an error, the
        // others 0.
        case 5: backend->FailInputCall(kCalls[in.Below(7)], in.Byte() % 3 == 0 ? platform::WaveError : 0); break;
        case 6: Stop(); break;
        case 7: Start(); break;
        case 8:
            // Monitoring is also tried while a recording runs, since any state but monitoring
            // leads to the start.
            if (recorder.GetState() == RECORDER_MONITORING) {
                recorder.HandleMonitorBuffer();
                int left = -1, right = -1;
                recorder.GetMonitorLevels(&left, &right);
                Check(left >= 0 && left <= 99 && right >= 0 && right <= 99, "monitor levels 0..99");
            } else {
                recorder.StartMonitoring(0, nullptr, nullptr);
            }
            break;
        default: recorder.StopMonitoring(); break;
        }
    }

    // The recorder gets pointers to doc and file, which stay members so that they outlast the
    // recording. CreateAlways empties the file, so its size in Stop counts this recording alone.
    void Start()
    {
        if (recorder.GetState() != RECORDER_IDLE)
            return;
        path = Folder() + "/temp_a_fuzz.pcm";
        file = platform::File::Open(path, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
        if (recorder.StartRecording(0, &doc, nullptr, &file) != RESULT_OK) {
            Check(recorder.GetState() == RECORDER_IDLE && !recorder.HasDevice(), "a failed start leaves nothing open");
            file.Close();
            path.clear();
        }
    }

    // The order matters: the recorder stops writing, the file is closed, and only then is its size
    // compared. The checks hold whatever StopRecording returns.
    void Stop()
    {
        if (recorder.GetState() != RECORDER_RECORDING)
            return;
        recorder.StopRecording();
        Check(recorder.GetState() == RECORDER_IDLE && !recorder.HasDevice(), "a stop leaves nothing open");
        file.Close();
        // 16-bit stereo gives 2 * 16 / 8 = 4 bytes, 8-bit mono gives 1.
        const uint32_t frame = uint32_t(doc.channels * doc.bitsPerSample / 8);
        Check(recorder.GetBytesRecorded() % frame == 0, "whole frames");
        Check(FileSize(path) == recorder.GetBytesRecorded(), "the file holds what the recorder counts");
        // Added in 64 bits, since 4294967290 + 6 would wrap to 0 in 32 bits and pass.
        Check(uint64_t(doc.dataLength) + recorder.GetBytesRecorded() <= UINT32_MAX, "the document still fits");
    }

    FuzzInput& in;
    std::shared_ptr<FakeWaveBackend> backend = std::make_shared<FakeWaveBackend>(1, 1);
    // Members are destroyed in reverse order, so doc and file go before the recorder that was
    // given their addresses; Run has to leave it stopped.
    AudioRecorderNonThreaded recorder;
    CEditorDoc doc;
    platform::File file;
    std::string path;
    uint32_t now = 100000;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::testing::MessageBoxRecorder boxes;
    FuzzInput in(data, size);
    Session session(in);
    session.Run();
    return 0;
}
