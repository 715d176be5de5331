#pragma once

#include <cstdint>

#include "platform/Dialog.h"

// The base of the tool and effect parameter dialogs. The dispatcher writes
// the document's channel count before showing it and reads the perform
// flag afterwards, never the modal result: Cancel ends the dialog like OK
// but clears the flag.
class CFXDialog : public platform::CDialog {
public:
    CFXDialog();

    int16_t m_nChannels = 0;
    int m_bPerform = 0;

protected:
    void OnOK() override;
    void OnCancel() override;
};
