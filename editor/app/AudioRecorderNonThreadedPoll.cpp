// Writing: the poll the recording dialog's timer runs, the buffer it hands
// to the file, the tail written at the stop, and the delay rule that tells
// the user when the GUI thread polls too late.
#include "AudioRecorderNonThreaded.h"

#include <string>

#include "DeviceDelays.h"
#include "Generic.h"
#include "RecorderListener.h"
#include "TempAudioFileText.h"
#include "platform/Clock.h"
#include "platform/File.h"

using namespace platform;

namespace {

constexpr const char* kHandleLabel = "AudioRecorderNonThreaded::HandleBuffer";
// Past this many late polls in all nothing more is written.
constexpr int32_t kLateToStopWriting = 15;

} // namespace

int AudioRecorderNonThreaded::RecordPoll()
{
    if (state != RECORDER_RECORDING || stopFlag)
        return NOTHING_TO_DO;
    // Runs even when no buffer is done, so a long gap since the last write is still counted.
    if (CheckDelays() == RESULT_FAILED)
        return RESULT_OK;
    if (!IsDone(recordHeaders[0]) && !IsDone(recordHeaders[1]))
        return NOTHING_TO_DO;
    // Adds to the same counters as CheckDelays. From a run of 0 with both ticks 1300 ms old,
    // CheckDelays makes it 1 and this call 2, so the buffer is left unwritten and the next poll
    // reports the failure.
    CountLateness(lastPollTick, &consecutiveDelays, &accumulatedDelays);
    lastPollTick = TickCount();
    if (!DelaysStopWriting())
        HandleBuffer();
    return RESULT_OK;
}

bool AudioRecorderNonThreaded::DelaysStopWriting() const
{
    // Five late counts without two in a row only report the failure; buffers are still written
    // until the total reaches 15.
    return consecutiveDelays >= kLateInARow || accumulatedDelays >= kLateToStopWriting;
}

void AudioRecorderNonThreaded::HandleBuffer()
{
    const int i = nextRecordBuffer;
    WAVEHDR& header = recordHeaders[i];
    // RecordPoll goes on when either buffer is done, so the one whose turn it is must be tested
    // here.
    if (!IsDone(header) || stopFlag)
        return;
    if (const int result = waveInUnprepareHeader(device, &header); result != WaveOk) {
        ReportWaveError(result, kHandleLabel, "waveInUnprepareHeader");
        return;
    }
    if (recordFile) {
        // Late: this buffer waits, still done, for the next poll.
        if (CheckDelays() == RESULT_FAILED)
            return;
        // Must come before waveInAddBuffer, after which the device may overwrite these samples.
        WriteFrames(header.lpData, header.dwBytesRecorded);
        lastWriteTick = TickCount();
    }
    FillSilence(header);
    if (const int result = waveInPrepareHeader(device, &header); result != WaveOk) {
        ReportWaveError(result, kHandleLabel, "waveInPrepareHeader");
        return;
    }
    if (const int result = waveInAddBuffer(device, &header); result != WaveOk) {
        ReportWaveError(result, kHandleLabel, "waveInAddBuffer");
        return;
    }
    nextRecordBuffer = 1 - i;
}

bool AudioRecorderNonThreaded::WriteFrames(const char* data, uint32_t bytes)
{
    if (writeStopped || !recordFile)
        return false;
    // Whole frames only: with a blockAlign of 4, 1003 bytes become 1000.
    uint32_t count = bytes - bytes % uint32_t(blockAlign);
    // Comparing with the room left avoids a sum that could wrap. With 100 bytes left, 200 are cut
    // to 100 and writing ends; exactly 100 still fit and do not count as full.
    const bool full = count > sizeLimit - bytesRecorded;
    if (full)
        count = sizeLimit - bytesRecorded;
    if (count != 0 && !recordFile->Write(data, count)) {
        // Later calls return at the top, so the message is not repeated for the next buffer.
        writeStopped = 1;
        ShowSystemError(("Recording stopped: failed to write the recorded audio to " + recordFile->Path()).c_str());
        return false;
    }
    bytesRecorded += count;
    if (full) {
        writeStopped = 1;
        ShowMessageText("Recording stopped: the recording has reached the largest size an audio file can hold.");
        return false;
    }
    return true;
}

void AudioRecorderNonThreaded::WriteTail()
{
    if (DelaysStopWriting())
        return;
    // The buffer the device filled first comes first.
    for (int k = 0; k < 2; ++k) {
        WAVEHDR& header = recordHeaders[(nextRecordBuffer + k) % 2];
        if (IsDone(header) && header.dwBytesRecorded != 0 && !WriteFrames(header.lpData, header.dwBytesRecorded))
            return;
        // Cleared so that a second call does not write the same samples again.
        header.dwBytesRecorded = 0;
    }
}

int AudioRecorderNonThreaded::CheckDelays()
{
    CountLateness(lastWriteTick, &consecutiveDelays, &accumulatedDelays);
    if (failureReported || (consecutiveDelays < kLateInARow && accumulatedDelays < kLateInAll))
        return RESULT_OK;
    // While this is set CheckDelays goes on counting but answers RESULT_OK, so the listener is not
    // told again.
    failureReported = 1;
    if (listener)
        listener->RecordingFailed();
    return RESULT_FAILED;
}
