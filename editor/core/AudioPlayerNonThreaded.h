#pragma once

class CEditorDoc;

// Player states.
inline constexpr int PLAYER_IDLE = 1;
inline constexpr int PLAYER_PLAYING = 2;

// Playback of the current document. Idle until playback exists.
class AudioPlayerNonThreaded {
public:
    int GetState() const { return PLAYER_IDLE; }
    // The document being played, or null.
    const CEditorDoc* GetDocument() const { return nullptr; }
    void StopPlayback() {}
};
