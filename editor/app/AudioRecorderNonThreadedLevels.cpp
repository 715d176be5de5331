// What the meters read of the input: the levels of the 40 ms just recorded,
// and input monitoring through eight small buffers at a fixed format.
#include "AudioRecorderNonThreaded.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Generic.h"
#include "LevelScan.h"
#include "platform/WaveOut.h"

using namespace platform;

namespace {

constexpr const char* kMonitorStartLabel = "AudioRecorderNonThreaded::StartMonitoring";
constexpr const char* kMonitorHandleLabel = "AudioMonitor::HandleBuffer";

// Monitoring hears the input the same way whatever the document holds.
constexpr int kMonitorChannels = 2;
constexpr int kMonitorRate = 44100;
constexpr int kMonitorBits = 16;

} // namespace

// Returns 1 with both levels written, or 0 with them untouched. The place in the current buffer is
// estimated from the clock the callback advances, not asked of the device.
int AudioRecorderNonThreaded::GetInputLevels(int frameBytes, int* left, int* right)
{
    if (state != RECORDER_RECORDING || bufferSize == 0)
        return 0;
    const uint32_t window = LevelWindow(bufferSize);
    // Each finished buffer adds 500 ms; the time since the last one finished is added on top. The
    // unsigned subtraction stays right when the millisecond clock wraps.
    const uint32_t recordedMs = recordedTime.load() + (timeGetTime() - lastFinishTime.load());
    // A buffer is half a second, so twice its size is the bytes per second. With 88200-byte
    // buffers, 700 ms gives byte 123480, which is offset 35280 in the current buffer.
    const uint64_t position = uint64_t(2.0 * double(bufferSize) * recordedMs / 1000.0);
    uint32_t offset = uint32_t(position % bufferSize);
    // Back to a frame boundary, so that the scan does not take one channel's bytes for the
    // other's.
    if (frameBytes > 0)
        offset -= offset % uint32_t(frameBytes);
    if (offset < window)
        return 0;
    // The buffer the device is filling is the one the poll hands over next.
    ScanLevels(recordHeaders[nextRecordBuffer].lpData + (offset - window), window, bitsPerSample, channels, left,
               right);
    return 1;
}

int AudioRecorderNonThreaded::StartMonitoring(int deviceId, CEditorDoc*, CEditorView*)
{
    if (state != RECORDER_IDLE)
        return RESULT_FAILED;
    if (SetupRecorder(RECORDER_MONITORING, deviceId, kMonitorChannels, kMonitorRate, kMonitorBits) != RESULT_OK)
        return RESULT_FAILED;
    stopFlag = 0;
    bytesRecorded = 0;
    monitorLeft = monitorRight = 0;
    // Set before queueing; if that fails, Abandon puts the state back to idle and closes the
    // device.
    state = RECORDER_MONITORING;
    if (QueueMonitorBuffers() != RESULT_OK) {
        Abandon(RECORDER_MONITORING);
        return RESULT_FAILED;
    }
    nextRecordBuffer = 0;
    return RESULT_OK;
}

int AudioRecorderNonThreaded::QueueMonitorBuffers()
{
    if (const int result = waveInStart(device); result != WaveOk) {
        ReportWaveError(result, kMonitorStartLabel, "waveInStart");
        return RESULT_FAILED;
    }
    return QueueHeaders(monitorHeaders, kMonitorBuffers, kMonitorStartLabel);
}

void AudioRecorderNonThreaded::HandleMonitorBuffer()
{
    if (state != RECORDER_MONITORING)
        return;
    // Every buffer, finished or not: together they hold the last ~46 ms.
    int leftPeak = 0;
    int rightPeak = 0;
    for (const char* data : monitorData) {
        // One step is a 16-bit stereo frame, left then right: 256 frames a buffer, 2048 over the
        // eight.
        for (uint32_t i = 0; i + 3 < kMonitorBufferBytes; i += 4) {
            int16_t pair[2];
            std::memcpy(pair, data + i, sizeof pair);
            // In 32 bits, so -32768 is the loudest sample, not a silent one.
            leftPeak = std::max(leftPeak, std::abs(int(pair[0])));
            rightPeak = std::max(rightPeak, std::abs(int(pair[1])));
        }
    }
    // Capped because a peak of 32768 lies just above the full scale of 32767.
    monitorLeft = std::min(LevelOf(leftPeak, 32767.0), 99);
    monitorRight = std::min(LevelOf(rightPeak, 32767.0), 99);
    for (WAVEHDR& header : monitorHeaders) {
        if (!IsDone(header))
            continue;
        // Names the call that failed for the report, and stays null when the header was requeued.
        const char* failed = nullptr;
        int result = waveInUnprepareHeader(device, &header);
        if (result != WaveOk)
            failed = "waveInUnprepareHeader";
        else if ((result = waveInPrepareHeader(device, &header)) != WaveOk)
            failed = "waveInPrepareHeader";
        else if ((result = waveInAddBuffer(device, &header)) != WaveOk)
            failed = "waveInAddBuffer";
        if (failed) {
            ReportWaveError(result, kMonitorHandleLabel, failed);
            return;
        }
    }
}

int AudioRecorderNonThreaded::StopMonitoring()
{
    if (state != RECORDER_MONITORING)
        return RESULT_OK;
    // The reset hands back every queued buffer; a header still queued could not be unprepared
    // below.
    waveInReset(device);
    if (const int result = waveInStop(device); result != WaveOk) {
        ReportWaveError(result, "AudioRecorderNonThreaded::StopMonitoring", "waveInStop");
        Abandon(RECORDER_MONITORING);
        return RESULT_FAILED;
    }
    for (WAVEHDR& header : monitorHeaders) {
        if (const int result = waveInUnprepareHeader(device, &header); result != WaveOk) {
            ReportWaveError(result, "AudioRecorderNonThreaded::StopMonitoring", "waveInUnprepareHeader");
            Abandon(RECORDER_MONITORING);
            return RESULT_FAILED;
        }
    }
    waveInReset(device);
    // Idle must come before the call below: ShutdownRecorder sends a monitoring recorder back
    // here, and the two would call each other without end.
    state = RECORDER_IDLE;
    monitorLeft = monitorRight = 0;
    // This closes the device; the monitor buffers are members, so nothing is freed.
    return ShutdownRecorder(RECORDER_MONITORING);
}
