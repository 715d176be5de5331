#pragma once

#include <cstdint>

class CEditorDoc;
class CEditorView;

// Player states.
inline constexpr int PLAYER_IDLE = 1;
inline constexpr int PLAYER_PLAYING = 2;
inline constexpr int PLAYER_STARTING = 7;

// Playback of the current document. Idle until playback exists: Play fails
// without touching anything, so the commands and the view's timer can be
// written against the player's members now.
class AudioPlayerNonThreaded {
public:
    AudioPlayerNonThreaded() = default;
    virtual ~AudioPlayerNonThreaded() = default;

    int Play(int /*device*/, CEditorDoc* /*doc*/, CEditorView* /*view*/, int /*loop*/) { return 2173; }
    int StopPlayback() { return 171; }
    // Refills finished buffers; called by the view's timer while playing.
    virtual int PlaybackPoll() { return 171; }
    // Output levels 0..99; 1 when written, 0 when not.
    virtual int GetOutputLevels(int* /*left*/, int* /*right*/) { return 0; }

    virtual int GetState() const { return state; }
    // The document being played, or null.
    const CEditorDoc* GetDocument() const { return nullptr; }
    // Read by the view's timer for the cursor in loop play.
    virtual int GetLoopFlag() const { return 0; }
    virtual uint32_t GetRangeLength() const { return 0; }

private:
    int state = PLAYER_IDLE;
};
