#pragma once

#include <cstdint>

class CSkinProgress;

// The one progress window of the program. Long work runs on the GUI thread;
// each SetPos turns the event loop once, updates the bar, the percentage and
// the time left, and the working loop reads m_bCancel right after it.
// Ranges and positions are in units of 100 bytes.
class COperationDialog {
public:
    COperationDialog();
    ~COperationDialog();

    void Begin();
    void SetMessage(const char* text, int resetPercent);
    void SetRange(uint32_t total);
    void SetPos(uint32_t pos);
    uint32_t GetPos() const;
    void DisableCancel();
    void End();

    CSkinProgress* m_pProgressBar = nullptr;
    int m_bShown = 0;
    char m_szMessage[256] = {};
    int m_bCancel = 0;
    int m_bFinished = 0;
    int m_nLastPercent = 0;
    uint32_t m_nRange = 0;
    uint32_t m_nPos = 0;
    uint32_t m_dwStartTick = 0;
};
