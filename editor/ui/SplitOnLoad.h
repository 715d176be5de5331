#pragma once

#include <cstdint>

#include "platform/Dialog.h"

// Asks whether to split a long file being opened, and into how many
// pieces (2 to 10). The caller fills the size and format first. A
// long-lived member of the application: the piece count is offered again.
class CSplitOnLoad : public platform::CDialog {
public:
    CSplitOnLoad();

    uint32_t m_nDataSize = 0;
    int32_t m_nSampleRate = 0;
    int16_t m_nBits = 0;
    int16_t m_nChannels = 0;
    int16_t m_nParts = 2;
    int m_bSplit = 0;
    int m_bDontAsk = 0;

protected:
    int OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnVScroll(unsigned code, unsigned position, platform::CWnd* bar) override;

private:
    void ShowParts();
    void StoreControls();
};
