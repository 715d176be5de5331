#pragma once

#include "RecorderListener.h"

// The windows that hear from the recorder: the audio device failure report.
class RecordingWindows : public RecorderListener {
public:
    void RecordingFailed() override;
};
