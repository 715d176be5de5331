// The recorder's life: opening, starting, stopping and closing the device,
// and the device's callback. The poll and the file writes are in
// AudioRecorderNonThreadedPoll.cpp, monitoring and the input levels in
// AudioRecorderNonThreadedLevels.cpp.
#include "AudioRecorderNonThreaded.h"

#include <cstring>
#include <limits>

#include "EditorDoc.h"
#include "Generic.h"
#include "platform/WaveOut.h"

using namespace platform;

namespace {

constexpr const char* kStartLabel = "AudioRecorderNonThreaded::StartRecording";
constexpr const char* kStopLabel = "AudioRecorderNonThreaded::StopRecording";
constexpr const char* kShutdownLabel = "AudioRecorderNonThreaded::ShutdownRecorder";

} // namespace

AudioRecorderNonThreaded::AudioRecorderNonThreaded()
{
    for (int i = 0; i < kMonitorBuffers; ++i) {
        monitorHeaders[i].lpData = monitorData[i];
        monitorHeaders[i].dwBufferLength = kMonitorBufferBytes;
    }
}

AudioRecorderNonThreaded::~AudioRecorderNonThreaded()
{
    // Quietly: at the end of the program there is nobody left to tell.
    Abandon(state == RECORDER_MONITORING ? RECORDER_MONITORING : RECORDER_RECORDING);
    FreeRecordBuffers();
}

int AudioRecorderNonThreaded::SetupRecorder(int mode, int deviceId, int channelCount, int rate, int bits)
{
    channels = int16_t(channelCount);
    bitsPerSample = int16_t(bits);
    sampleRate = rate;
    blockAlign = int16_t(channelCount * bits / 8);
    // Half a second in whole frames: 11025 Hz 16-bit stereo would otherwise
    // give 5512.5 frames and every file after the first write would split one.
    bufferSize = 0;
    if (blockAlign > 0 && rate > 0 && (bits == 8 || bits == 16)) {
        bufferSize = uint32_t(channelCount) * uint32_t(bits) * uint32_t(rate) / 8 / 2;
        bufferSize -= bufferSize % uint32_t(blockAlign);
    }
    if (bufferSize == 0) {
        ReportWaveError(WaveBadFormat, "AudioRecorderNonThreaded::SetupRecorder", "waveInOpen");
        return RESULT_FAILED;
    }
    if (mode == RECORDER_RECORDING) {
        FreeRecordBuffers();
        for (WAVEHDR& header : recordHeaders) {
            header.lpData = new char[bufferSize];
            header.dwBufferLength = bufferSize;
            FillSilence(header);
        }
    }
    const int result =
        waveInOpen(&device, deviceId, MakePcmFormat(rate, bits, channelCount), WaveInCallback, uintptr_t(this));
    if (result != WaveOk) {
        device = nullptr;
        FreeRecordBuffers();
        ReportWaveError(result, "AudioRecorderNonThreaded::SetupRecorder", "waveInOpen");
        return RESULT_FAILED;
    }
    return RESULT_OK;
}

int AudioRecorderNonThreaded::StartRecording(int deviceId, CEditorDoc* doc, CEditorView*, File* file)
{
    if (state != RECORDER_IDLE || !doc)
        return RESULT_FAILED;
    if (SetupRecorder(RECORDER_RECORDING, deviceId, doc->channels, doc->sampleRate, doc->bitsPerSample) != RESULT_OK)
        return RESULT_FAILED;
    recordFile = file;
    stopFlag = 0;
    writeStopped = 0;
    bytesRecorded = 0;
    consecutiveDelays = accumulatedDelays = 0;
    failureReported = 0;
    lastPollTick = lastWriteTick = 0;
    recordedTime = 0;
    lastFinishTime = timeGetTime();
    // The insert adds the recording to the document, which must still fit
    // in 32-bit byte counts.
    sizeLimit = std::numeric_limits<uint32_t>::max() - doc->dataLength;
    sizeLimit -= sizeLimit % uint32_t(blockAlign);
    const int started = waveInStart(device);
    if (started != WaveOk) {
        ReportWaveError(started, kStartLabel, "waveInStart");
        Abandon(RECORDER_RECORDING);
        return RESULT_FAILED;
    }
    if (QueueHeaders(recordHeaders, 2, kStartLabel) != RESULT_OK) {
        Abandon(RECORDER_RECORDING);
        return RESULT_FAILED;
    }
    state = RECORDER_RECORDING;
    nextRecordBuffer = 0;
    return RESULT_OK;
}

int AudioRecorderNonThreaded::QueueHeaders(WAVEHDR* headers, int count, const char* label)
{
    // All prepared before any is added, so the device never holds a
    // header it was not meant to have.
    for (int i = 0; i < count; ++i) {
        if (const int result = waveInPrepareHeader(device, &headers[i]); result != WaveOk) {
            ReportWaveError(result, label, "waveInPrepareHeader");
            return RESULT_FAILED;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (const int result = waveInAddBuffer(device, &headers[i]); result != WaveOk) {
            ReportWaveError(result, label, "waveInAddBuffer");
            return RESULT_FAILED;
        }
    }
    return RESULT_OK;
}

int AudioRecorderNonThreaded::StopRecording()
{
    if (state != RECORDER_RECORDING)
        return RESULT_OK;
    stopFlag = 1;
    // Stop first: the buffer being filled comes back with what it holds,
    // and the reset then hands back the rest, so nothing recorded is lost.
    if (const int result = waveInStop(device); result != WaveOk) {
        ReportWaveError(result, kStopLabel, "waveInStop");
        Abandon(RECORDER_RECORDING);
        return RESULT_FAILED;
    }
    waveInReset(device);
    WriteTail();
    for (WAVEHDR& header : recordHeaders) {
        if (const int result = waveInUnprepareHeader(device, &header); result != WaveOk) {
            ReportWaveError(result, kStopLabel, "waveInUnprepareHeader");
            Abandon(RECORDER_RECORDING);
            return RESULT_FAILED;
        }
    }
    state = RECORDER_IDLE;
    return ShutdownRecorder(RECORDER_RECORDING);
}

int AudioRecorderNonThreaded::ShutdownRecorder(int mode)
{
    if (state == RECORDER_MONITORING)
        return StopMonitoring();
    if (!device)
        return RESULT_OK;
    waveInReset(device);
    const bool recording = mode == RECORDER_RECORDING;
    WAVEHDR* headers = recording ? recordHeaders : monitorHeaders;
    const int count = recording ? 2 : kMonitorBuffers;
    for (int i = 0; i < count; ++i) {
        if (const int result = waveInUnprepareHeader(device, &headers[i]); result != WaveOk) {
            ReportWaveError(result, kShutdownLabel,
                            recording ? "waveInUnprepareHeader - Recorder" : "waveInUnprepareHeader - Monitors");
            Abandon(mode);
            return RESULT_FAILED;
        }
    }
    const int closed = waveInClose(device);
    // A failed close still ends the handle; the buffers are no longer queued.
    device = nullptr;
    if (recording)
        FreeRecordBuffers();
    if (closed != WaveOk) {
        ReportWaveError(closed, kShutdownLabel, "waveInClose");
        return RESULT_FAILED;
    }
    return RESULT_OK;
}

void AudioRecorderNonThreaded::Abandon(int mode)
{
    if (device) {
        waveInReset(device);
        WAVEHDR* headers = mode == RECORDER_MONITORING ? monitorHeaders : recordHeaders;
        const int count = mode == RECORDER_MONITORING ? kMonitorBuffers : 2;
        for (int i = 0; i < count; ++i)
            waveInUnprepareHeader(device, &headers[i]);
        if (waveInClose(device) == WaveStillPlaying) {
            // A device refusing its reset still holds the buffers; it is
            // given up rather than left writing into freed memory.
            waveInReset(device);
            waveInClose(device);
        }
        device = nullptr;
    }
    if (mode == RECORDER_RECORDING)
        FreeRecordBuffers();
    state = RECORDER_IDLE;
}

void AudioRecorderNonThreaded::FreeRecordBuffers()
{
    for (WAVEHDR& header : recordHeaders) {
        delete[] header.lpData;
        header.lpData = nullptr;
        header.dwFlags.store(0);
        header.dwBytesRecorded = 0;
    }
}

bool AudioRecorderNonThreaded::IsDone(const WAVEHDR& header) const
{
    return (header.dwFlags.load() & WHDR_DONE) != 0;
}

void AudioRecorderNonThreaded::FillSilence(WAVEHDR& header) const
{
    std::memset(header.lpData, bitsPerSample == 16 ? 0 : 128, header.dwBufferLength);
    header.dwBytesRecorded = 0;
}

void WaveInCallback(HWAVEIN, unsigned message, uintptr_t instance, uintptr_t, uintptr_t)
{
    if (message != WIM_DATA)
        return;
    auto* recorder = reinterpret_cast<AudioRecorderNonThreaded*>(instance);
    recorder->recordedTime.fetch_add(500);
    recorder->lastFinishTime.store(timeGetTime());
}
