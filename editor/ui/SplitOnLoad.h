#pragma once

#include <cstdint>

#include "platform/Dialog.h"

// Asks whether to split a long file being opened, and into how many parts
// (2 to 10). The caller fills the size and format first. A long-lived
// member of the application: the part count is offered again. The radios
// set m_bSplit as they are clicked, so the import has its answer however
// the box is closed; "Don't ask this again" counts only through OK, and
// starts unchecked each time, as the user sees it.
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
    void OnVScroll(unsigned code, unsigned position, platform::CWnd* bar) override;

private:
    void ShowParts();
    void ShowPartLength();
};
