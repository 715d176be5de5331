// The player's life: set-up, Play, the stops and the device's callback.
// The fills, the poll and the delay rule are in AudioPlayerNonThreadedFill.cpp,
// the output levels in AudioPlayerNonThreadedLevels.cpp.
#include "AudioPlayerNonThreaded.h"

#include <cstring>

#include "AudioFormat.h"
#include "EditorDoc.h"
#include "Generic.h"
#include "PlayerListener.h"
#include "TempAudioFileText.h"
#include "platform/Clock.h"

using namespace platform;

AudioPlayerNonThreaded::AudioPlayerNonThreaded() = default;

AudioPlayerNonThreaded::~AudioPlayerNonThreaded()
{
    // Quietly: at the end of the program there is nobody left to tell.
    if (device) {
        waveOutReset(device);
        waveOutClose(device);
        device = nullptr;
    }
    FreeBuffers();
}

int AudioPlayerNonThreaded::SetupPlayer(int deviceId, CEditorDoc* doc)
{
    // Whatever an earlier failure left behind goes first.
    if (device)
        Stop();
    FreeBuffers();
    bufferSize = 0;
    channels = doc->channels;
    bitsPerSample = doc->bitsPerSample;
    sampleRate = doc->sampleRate;
    // The buffers are sized from the format, so it is checked before them:
    // no device would take what the editor cannot hold.
    const AudioFormat format{bitsPerSample, channels, sampleRate};
    if (!format.HasEditableRate()) {
        ShowMessageText("Sorry, sample rate of %ld Hz is not supported by the current output device.", long(sampleRate));
        return RESULT_FAILED;
    }
    blockAlign = int16_t(channels * (bitsPerSample / 8));
    // Half a second, in whole frames: a buffer that split a frame would
    // play the next buffer's samples in the wrong channels.
    if (format.HasEditableSamples()) {
        bufferSize = uint32_t(channels) * uint32_t(sampleRate) * uint32_t(bitsPerSample / 8) / 2;
        bufferSize -= bufferSize % uint32_t(blockAlign);
    }
    if (bufferSize == 0) {
        ReportWaveError(WaveBadFormat, "AudioPlayerNonThreaded::SetupPlayer", "waveOutOpen");
        return RESULT_FAILED;
    }
    for (WAVEHDR& header : headers) {
        header.lpData = new char[bufferSize]();
        header.dwBufferLength = bufferSize;
        header.dwFlags.store(0);
    }
    const int result = waveOutOpen(&device, deviceId, MakePcmFormat(sampleRate, bitsPerSample, channels),
                                   WaveOutCallback, reinterpret_cast<uintptr_t>(this));
    if (result != WaveOk) {
        device = nullptr;
        FreeBuffers();
        ReportWaveError(result, "AudioPlayerNonThreaded::SetupPlayer", "waveOutOpen");
        return RESULT_FAILED;
    }
    waveOutPause(device);
    return RESULT_OK;
}

int AudioPlayerNonThreaded::Play(int deviceId, CEditorDoc* doc, CEditorView* playView, int loop)
{
    loopFlag = loop;
    view = playView;
    document = doc;
    if (SetupPlayer(deviceId, doc) != RESULT_OK) {
        document = nullptr;
        return RESULT_FAILED;
    }
    loopStart = playPosition = doc->selectionStart;
    endOffset = doc->selectionStart == doc->selectionEnd ? doc->dataLength : doc->selectionEnd;
    rangeLength = endOffset - loopStart;
    ended = 0;
    playedTime = 0;
    consecutiveDelays = accumulatedDelays = 0;
    failureReported = 0;
    lastFillTick = 0;
    buffersQueued = 0;
    lastFinishTime = timeGetTime();
    for (WAVEHDR& header : headers) {
        waveOutUnprepareHeader(device, &header);
        header.dwFlags.store(0);
        std::memset(header.lpData, 0, bufferSize);
    }
    waveOutPause(device);
    state = PLAYER_STARTING;
    if (QueueInitialBuffers() != 0) {
        // The delay rule fired between the first two fills and has stopped.
        return RESULT_FAILED;
    }
    waveOutRestart(device);
    if (listener)
        listener->PlaybackRunning(*this);
    state = PLAYER_PLAYING;
    if (view && listener)
        listener->TrackingStarted(*view, loopStart, endOffset);
    return RESULT_OK;
}

int AudioPlayerNonThreaded::QueueInitialBuffers()
{
    for (WAVEHDR& header : headers) {
        header.dwBufferLength = bufferSize;
        if (playPosition >= endOffset && !loopFlag)
            continue;
        const int filled = loopFlag ? FillBufferLooped(&header) : FillBuffer(&header);
        if (filled == RESULT_FAILED)
            return filled;
        waveOutPrepareHeader(device, &header);
        waveOutWrite(device, &header);
        ++buffersQueued;
    }
    return 0;
}

int AudioPlayerNonThreaded::StopPlayback()
{
    state = PLAYER_STOPPING;
    waveOutReset(device);
    if (view && listener)
        listener->TrackingStopped(*view);
    for (int i = 0; i < 2; ++i) {
        if (IsDone(i))
            waveOutUnprepareHeader(device, &headers[i]);
    }
    state = PLAYER_IDLE;
    Stop();
    document = nullptr;
    return RESULT_OK;
}

int AudioPlayerNonThreaded::Stop()
{
    int result = WaveOk;
    if (device) {
        waveOutReset(device);
        // After the reset the device holds no buffer, so a failed close
        // still ends the handle and the buffers can go.
        result = waveOutClose(device);
        device = nullptr;
    }
    FreeBuffers();
    if (result != WaveOk) {
        ReportWaveError(result, "AudioPlayerNonThreaded::Stop", "waveOutClose");
        return RESULT_FAILED;
    }
    return RESULT_OK;
}

void AudioPlayerNonThreaded::FreeBuffers()
{
    for (WAVEHDR& header : headers) {
        delete[] header.lpData;
        header.lpData = nullptr;
        header.dwFlags.store(0);
    }
}

bool AudioPlayerNonThreaded::IsDone(int index) const
{
    return (headers[index].dwFlags.load() & WHDR_DONE) != 0;
}

void WaveOutCallback(HWAVEOUT, unsigned message, uintptr_t instance, uintptr_t, uintptr_t)
{
    if (message != WOM_DONE)
        return;
    auto* player = reinterpret_cast<AudioPlayerNonThreaded*>(instance);
    player->playedTime.fetch_add(500);
    player->lastFinishTime.store(timeGetTime());
}
