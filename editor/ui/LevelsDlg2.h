#pragma once

// The Audio Levels panel of the main frame. It does not monitor the input
// yet, so there is never monitoring to stop.
class AudioPlayerNonThreaded;

class CLevelsDlg2 {
public:
    void AttachPlayer(AudioPlayerNonThreaded*) {}
    bool IsMonitoring() const { return false; }
    void StopMonitoring() {}
    void SetLevels(int, int) {}
};
