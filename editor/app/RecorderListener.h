#pragma once

// What the recorder tells the windows: the user hears of a device that the
// GUI thread could not serve in time. Called on the GUI thread.
class RecorderListener {
public:
    virtual ~RecorderListener() = default;

    // Polls came too late: from now on (or soon) nothing more is written,
    // though the recording runs until the user stops it. Shown once per
    // recording.
    virtual void RecordingFailed() = 0;
};
