#pragma once

#include "platform/Dialog.h"

// The notice the MP3 export shows instead of its settings when the audio's
// sample rate is one MP3 cannot hold: which rates it takes, and where to
// convert. Nothing to choose; OK closes it.
class CMP3FrequencyDialog : public platform::CDialog {
public:
    explicit CMP3FrequencyDialog(platform::CWnd* parent = nullptr);
};
