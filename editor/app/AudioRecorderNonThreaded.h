#pragma once

#include <atomic>
#include <cstdint>

#include "platform/WaveIn.h"

class CEditorDoc;
class CEditorView;
class RecorderListener;

namespace platform {
class File;
}

// Recorder states; commands, the recording dialog and the level meter read them.
inline constexpr int RECORDER_IDLE = 1;
inline constexpr int RECORDER_RECORDING = 5;
inline constexpr int RECORDER_MONITORING = 6;

// Records the input device into a file in the current document's format,
// or monitors its level at 44100 Hz 16-bit stereo, on one wave-in handle.
// It owns no thread: the device's callback only advances the recorded-time
// clock; the recording dialog's 40 ms timer writes finished buffers through
// RecordPoll and the level meter's reads the monitor buffers, both on the
// GUI thread.
//
// What reaches the file is always whole frames: the half-second buffers are
// rounded down to the block align, and each write takes the whole frames
// the device recorded. Every write is checked; bytes recorded counts only
// what is on disk, so the insert never reads past the file's end.
class AudioRecorderNonThreaded {
public:
    AudioRecorderNonThreaded();
    ~AudioRecorderNonThreaded();
    AudioRecorderNonThreaded(const AudioRecorderNonThreaded&) = delete;
    AudioRecorderNonThreaded& operator=(const AudioRecorderNonThreaded&) = delete;

    // Who hears of a device that could not be served; none until set.
    void SetListener(RecorderListener* windows) { listener = windows; }

    // Opens `device` for `mode` (RECORDER_RECORDING or RECORDER_MONITORING)
    // in the format given; recording also gets its two buffers. RESULT_OK,
    // or RESULT_FAILED after the device's message with nothing held.
    int SetupRecorder(int mode, int device, int channels, int sampleRate, int bits);
    // Records in `doc`'s format into `file` (open for writing, the caller's).
    // RESULT_OK, or RESULT_FAILED after the message with the device closed,
    // the buffers freed and the state idle.
    int StartRecording(int device, CEditorDoc* doc, CEditorView* view, platform::File* file);
    // Writes the next finished buffer; the recording dialog's timer calls
    // it every 40 ms while recording. RESULT_OK or NOTHING_TO_DO.
    int RecordPoll();
    // Ends the recording: what the device recorded and no poll wrote yet,
    // the partly filled buffer's whole frames included, goes to the file
    // before the device closes (unless writing had stopped). So 1.2 s of
    // 44100 Hz 16-bit stereo gives 211680 bytes. RESULT_OK, or RESULT_FAILED
    // after the message; idle and closed either way.
    int StopRecording();
    // Input levels 0..99 of the 40 ms recorded last, read against the
    // recording's block align; 1 when written, 0 when not (not recording,
    // or the first 40 ms of a buffer).
    int GetInputLevels(int blockAlign, int* left, int* right);

    // Monitoring at 2 channels, 44100 Hz, 16 bits whatever the document.
    // RESULT_OK, or RESULT_FAILED after the message, idle with nothing open.
    // Refused (RESULT_FAILED, no message) unless idle.
    int StartMonitoring(int device, CEditorDoc* doc, CEditorView* view);
    // Measures the monitor levels over the eight buffers and requeues the
    // finished ones.
    void HandleMonitorBuffer();
    int StopMonitoring();
    void GetMonitorLevels(int* left, int* right) const
    {
        *left = monitorLeft;
        *right = monitorRight;
    }

    int GetState() const { return state; }
    uint32_t GetBytesRecorded() const { return bytesRecorded; }
    uint32_t GetBufferSize() const { return bufferSize; }
    // True while the device is open.
    bool HasDevice() const { return device != nullptr; }
    // Writing has stopped for good in this recording (a failed write, the
    // largest size, the delay rule); the dialog then ends the recording.
    bool WritingStopped() const { return writeStopped != 0; }

    static constexpr int kMonitorBuffers = 8;
    static constexpr uint32_t kMonitorBufferBytes = 1024;

private:
    friend void WaveInCallback(platform::HWAVEIN, unsigned message, uintptr_t instance, uintptr_t, uintptr_t);

    int CheckDelays();
    // The delay rule has given up writing for this recording.
    bool DelaysStopWriting() const;
    void HandleBuffer();
    // Writes the whole frames of `bytes` at `data`; false when writing has
    // stopped (now or before).
    bool WriteFrames(const char* data, uint32_t bytes);
    void WriteTail();
    bool IsDone(const platform::WAVEHDR& header) const;
    void FillSilence(platform::WAVEHDR& header) const;
    // Prepares, then adds, the headers; a failure is reported under `label`.
    int QueueHeaders(platform::WAVEHDR* headers, int count, const char* label);
    // Starts the device and queues the eight monitor buffers.
    int QueueMonitorBuffers();
    // Reset, unprepare, close and free, quietly: the way out after a
    // failure was reported.
    void Abandon(int mode);
    int ShutdownRecorder(int mode);
    void FreeRecordBuffers();

    int16_t channels = 0;
    int16_t bitsPerSample = 0;
    int32_t sampleRate = 0;
    int16_t blockAlign = 0;
    uint32_t bufferSize = 0;
    int32_t state = RECORDER_IDLE;
    int32_t stopFlag = 0;
    int32_t writeStopped = 0;
    uint32_t bytesRecorded = 0;
    // The most this recording may hold: the document must still fit 32 bits.
    uint32_t sizeLimit = 0;
    int32_t consecutiveDelays = 0;
    int32_t accumulatedDelays = 0;
    int32_t failureReported = 0;
    uint32_t lastPollTick = 0;
    uint32_t lastWriteTick = 0;
    // The only fields the device's thread writes.
    std::atomic<uint32_t> recordedTime{0};
    std::atomic<uint32_t> lastFinishTime{0};
    int nextRecordBuffer = 0;
    int monitorLeft = 0;
    int monitorRight = 0;
    platform::File* recordFile = nullptr;
    platform::WAVEHDR recordHeaders[2];
    platform::WAVEHDR monitorHeaders[kMonitorBuffers];
    char monitorData[kMonitorBuffers][kMonitorBufferBytes] = {};
    RecorderListener* listener = nullptr;
    platform::HWAVEIN device = nullptr;
};

// The device's callback; `instance` is the recorder.
void WaveInCallback(platform::HWAVEIN device, unsigned message, uintptr_t instance, uintptr_t param1,
                    uintptr_t param2);
