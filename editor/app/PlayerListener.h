#pragma once

#include <cstdint>

class AudioPlayerNonThreaded;
class CEditorView;

// What the player tells the windows while it plays: the level meter and the
// views follow it, the Stop command ends it and the user hears of a device
// that could not keep up. The player calls these on the GUI thread, in the
// order the comments give.
class PlayerListener {
public:
    virtual ~PlayerListener() = default;

    // The device runs: the levels can be read from `player` and the timer
    // that polls it starts. Comes before the player counts as playing.
    virtual void PlaybackRunning(AudioPlayerNonThreaded& player) = 0;
    // `view` shows the play position, which runs from `start` to `end`.
    virtual void TrackingStarted(CEditorView& view, uint32_t start, uint32_t end) = 0;
    // `view` no longer shows a play position; the device has just been reset.
    virtual void TrackingStopped(CEditorView& view) = 0;
    // Playback has ended (or is being given up) and should stop as the Stop
    // command stops it.
    virtual void PlaybackEnded() = 0;
    // The device could not be fed in time; playback has ended.
    virtual void PlaybackFailed() = 0;
};
