#pragma once

#include "PlayerListener.h"

// The windows that follow the player: the main frame's level meter, the
// current view's timer, the view that shows the position, the Stop command
// and the audio device failure report.
class PlaybackWindows : public PlayerListener {
public:
    void PlaybackRunning(AudioPlayerNonThreaded& player) override;
    void TrackingStarted(CEditorView& view, uint32_t start, uint32_t end) override;
    void TrackingStopped(CEditorView& view) override;
    void PlaybackEnded() override;
    void PlaybackFailed() override;
};
