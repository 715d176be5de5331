// Refilling: the two fills, the poll the view's timer runs, and the delay
// rule that gives up when the GUI thread refills too late.
#include "AudioPlayerNonThreaded.h"

#include <algorithm>
#include <cstring>

#include "DeviceDelays.h"
#include "EditorDoc.h"
#include "Generic.h"
#include "PlayerListener.h"
#include "platform/Clock.h"

using namespace platform;

void AudioPlayerNonThreaded::CopyFromWorkFile(char* to, uint32_t at, uint32_t count) const
{
    // Never past the mapped data, whatever the positions say.
    const TempAudioFile& work = document->workFile;
    const uint32_t available = work.pcmView && at < work.pcmSize ? std::min(count, work.pcmSize - at) : 0;
    if (available)
        std::memcpy(to, work.pcmView + at, available);
    std::memset(to + available, 0, count - available);
}

int AudioPlayerNonThreaded::FillBuffer(WAVEHDR* header)
{
    const uint32_t count = std::min(bufferSize, endOffset - std::min(playPosition, endOffset));
    if (count == 0 || !IsRunning()) {
        header->dwBufferLength = 0;
        return 0;
    }
    if (CheckDelays() == RESULT_FAILED)
        return RESULT_FAILED;
    CopyFromWorkFile(header->lpData, playPosition, count);
    playPosition += count;
    lastFillTick = TickCount();
    header->dwBufferLength = count;
    return 0;
}

int AudioPlayerNonThreaded::FillBufferLooped(WAVEHDR* header)
{
    if (IsRunning() && CheckDelays() == RESULT_FAILED)
        return RESULT_FAILED;
    uint32_t filled = 0;
    while (filled < bufferSize) {
        const uint32_t remaining = endOffset - std::min(playPosition, endOffset);
        if (endOffset <= loopStart) {
            // An empty range has nothing to repeat: silence.
            std::memset(header->lpData + filled, 0, bufferSize - filled);
            break;
        }
        uint32_t take;
        if (remaining <= bufferSize && remaining + filled <= bufferSize) {
            take = remaining;
            if (IsRunning())
                CopyFromWorkFile(header->lpData + filled, playPosition, take);
            playPosition = loopStart;
        } else {
            take = bufferSize - filled;
            if (IsRunning())
                CopyFromWorkFile(header->lpData + filled, playPosition, take);
            playPosition += take;
        }
        filled += take;
    }
    header->dwBufferLength = bufferSize;
    return 0;
}

int AudioPlayerNonThreaded::Refill(WAVEHDR* header)
{
    waveOutUnprepareHeader(device, header);
    const int filled = loopFlag ? FillBufferLooped(header) : FillBuffer(header);
    if (filled == RESULT_FAILED)
        return filled;
    waveOutPrepareHeader(device, header);
    waveOutWrite(device, header);
    return 0;
}

int AudioPlayerNonThreaded::PlaybackPoll()
{
    // Only a playing player has buffers to look at; a tick that comes after
    // a stop finds nothing to do.
    if (state != PLAYER_PLAYING)
        return NOTHING_TO_DO;
    if (CheckDelays() == RESULT_FAILED)
        return RESULT_OK;
    if (!IsDone(0) && !IsDone(1))
        return NOTHING_TO_DO;
    if (!ended) {
        if (playPosition >= endOffset && !loopFlag) {
            ended = 1;
        } else {
            for (int i = 0; i < 2; ++i) {
                // A failed fill has stopped playback and freed the buffers.
                if (IsDone(i) && Refill(&headers[i]) == RESULT_FAILED)
                    return RESULT_OK;
            }
            waveOutRestart(device);
        }
        if (!ended)
            return RESULT_OK;
    }
    for (int i = 0; i < buffersQueued; ++i) {
        if (!IsDone(i))
            return RESULT_OK;
    }
    StopThroughListener();
    return RESULT_OK;
}

int AudioPlayerNonThreaded::CheckDelays()
{
    CountLateness(lastFillTick, &consecutiveDelays, &accumulatedDelays);
    if (failureReported || (consecutiveDelays < kLateInARow && accumulatedDelays < kLateInAll))
        return RESULT_OK;
    ReportFailure();
    return RESULT_FAILED;
}

void AudioPlayerNonThreaded::StopThroughListener()
{
    if (listener)
        listener->PlaybackEnded();
    // The Stop command does nothing without a current document, and leaves
    // a player that is still starting alone; neither may keep playing.
    if (state != PLAYER_IDLE)
        StopPlayback();
}

void AudioPlayerNonThreaded::ReportFailure()
{
    failureReported = 1;
    StopThroughListener();
    if (listener)
        listener->PlaybackFailed();
}
