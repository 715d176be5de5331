#pragma once

#include <atomic>
#include <cstdint>

#include "platform/WaveOut.h"

class CEditorDoc;
class CEditorView;
class PlayerListener;

// Player states; commands, the view and the level meter read them.
inline constexpr int PLAYER_IDLE = 1;
inline constexpr int PLAYER_PLAYING = 2;
inline constexpr int PLAYER_STOPPING = 3;
inline constexpr int PLAYER_STARTING = 7;

// Plays a byte range of the current document's working file, once or in a
// loop, through two half-second buffers on a wave-out device. It owns no
// thread: the device's callback only advances the played-time clock, and
// the view's 40 ms timer refills finished buffers through PlaybackPoll on
// the GUI thread. Because refilling depends on the GUI thread keeping up,
// it counts late refills and, past a threshold, stops and shows the audio
// device failure report.
//
// The windows hear of it through a PlayerListener: the level meter, the
// view's timer and tracking, the end of play and the failure report.
class AudioPlayerNonThreaded {
public:
    AudioPlayerNonThreaded();
    virtual ~AudioPlayerNonThreaded();
    AudioPlayerNonThreaded(const AudioPlayerNonThreaded&) = delete;
    AudioPlayerNonThreaded& operator=(const AudioPlayerNonThreaded&) = delete;

    // Plays the selection, or from the cursor to the end of the data when
    // the selection is empty. RESULT_OK, or RESULT_FAILED after the device's
    // message, idle and with nothing held. `view`, when given, shows the
    // play position.
    int Play(int device, CEditorDoc* doc, CEditorView* view, int loop);
    // Who hears of the play; none until set, and it must outlive the player's use of it.
    void SetListener(PlayerListener* windows) { listener = windows; }
    // Takes the document's format, allocates the buffers and opens the
    // device paused. RESULT_OK or RESULT_FAILED (nothing held).
    int SetupPlayer(int device, CEditorDoc* doc);
    // Refills finished buffers and ends single-pass play; called by the
    // view's timer while playing. RESULT_OK or NOTHING_TO_DO. What the
    // view's timer reads is virtual, so a test can stand in for the player.
    virtual int PlaybackPoll();
    // Output levels 0..99 of the 40 ms just heard; 1 when written, 0 when not.
    virtual int GetOutputLevels(int* left, int* right);
    // The full stop (Stop command, end of play, closing the played document).
    int StopPlayback();
    // Resets and closes the device and frees the buffers, whatever the
    // close answers. RESULT_OK, or RESULT_FAILED after the device's message.
    int Stop();
    // Fill one buffer: 0, or RESULT_FAILED when the delay rule has just
    // stopped playback.
    int FillBuffer(platform::WAVEHDR* header);
    int FillBufferLooped(platform::WAVEHDR* header);
    // The delay rule: RESULT_FAILED once it has stopped playback and shown
    // the report, else RESULT_OK.
    int CheckDelays();

    virtual int GetState() const { return state; }
    // The document being played, or null.
    const CEditorDoc* GetDocument() const { return document; }
    // Read by the view's timer for the cursor in loop play.
    virtual int GetLoopFlag() const { return loopFlag; }
    virtual uint32_t GetRangeLength() const { return rangeLength; }
    uint32_t GetBufferSize() const { return bufferSize; }
    // True while a device is open (and the buffers allocated).
    bool HasDevice() const { return device != nullptr; }

private:
    friend void WaveOutCallback(platform::HWAVEOUT, unsigned message, uintptr_t instance, uintptr_t, uintptr_t);

    bool IsDone(int index) const;
    bool IsRunning() const { return state == PLAYER_STARTING || state == PLAYER_PLAYING; }
    int Refill(platform::WAVEHDR* header);
    int QueueInitialBuffers();
    void CopyFromWorkFile(char* to, uint32_t at, uint32_t count) const;
    void StopThroughListener();
    void ReportFailure();
    void FreeBuffers();

    int16_t bitsPerSample = 0;
    int16_t channels = 0;
    int32_t sampleRate = 0;
    int16_t blockAlign = 0;
    uint32_t playPosition = 0;
    // The only fields the device's thread writes.
    std::atomic<uint32_t> playedTime{0};
    std::atomic<uint32_t> lastFinishTime{0};
    uint32_t rangeLength = 0;
    int32_t loopFlag = 0;
    int32_t failureReported = 0;
    int32_t consecutiveDelays = 0;
    int32_t accumulatedDelays = 0;
    int32_t ended = 0;
    uint32_t lastFillTick = 0;
    uint32_t endOffset = 0;
    uint32_t loopStart = 0;
    int32_t buffersQueued = 0;
    int32_t state = PLAYER_IDLE;
    platform::WAVEHDR headers[2];
    CEditorDoc* document = nullptr;
    CEditorView* view = nullptr;
    PlayerListener* listener = nullptr;
    platform::HWAVEOUT device = nullptr;
    uint32_t bufferSize = 0;
};

// The device's callback; `instance` is the player.
void WaveOutCallback(platform::HWAVEOUT device, unsigned message, uintptr_t instance, uintptr_t param1,
                     uintptr_t param2);
