#pragma once

// Playback of the current document. Idle (state 1) until playback exists.
class AudioPlayerNonThreaded {
public:
    int GetState() const { return 1; }
};
