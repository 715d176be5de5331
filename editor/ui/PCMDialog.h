#pragma once

#include "platform/Dialog.h"

// Asks the format of a raw PCM file being imported. A long-lived member of
// the application, so the last raw format is offered again. Only OK
// stores what the controls show.
class CPCMDialog : public platform::CDialog {
public:
    CPCMDialog();

    int channels = 2;
    int sampleRate = 44100;
    int bitsPerSample = 16;

protected:
    int OnInitDialog() override;
    void OnOK() override;
};
