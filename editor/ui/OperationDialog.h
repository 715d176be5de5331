#pragma once

#include <cstdint>

#include "platform/Dialog.h"

class CSkinProgress;

// The one progress window of the program. Long work runs on the GUI thread;
// each SetPos turns the event loop once, updates the bar, the percentage and
// the time left, and the working loop reads m_bCancel right after it.
// Ranges and positions are in units of 100 bytes.
//
// The protocol members are virtual so that tests of long-running routines
// can hand them a fake that needs no window (tests/editor/ui/FakeOperationDialog.h).
class COperationDialog : public platform::CDialog {
public:
    COperationDialog();
    ~COperationDialog() override;

    // Disables the main window and opens the progress window.
    virtual void Begin();
    virtual void SetMessage(const char* text, int resetPercent);
    virtual void SetRange(uint32_t total);
    virtual void SetPos(uint32_t pos);
    virtual uint32_t GetPos() const;
    virtual void DisableCancel();
    // Enables the main window and closes the progress window; a second End
    // only enables the main window again.
    virtual void End();

    CSkinProgress* m_pProgressBar = nullptr;
    int m_bShown = 0;
    char m_szMessage[256] = {};
    int m_bCancel = 0;
    int m_bFinished = 0;
    int m_nLastPercent = 0;
    uint32_t m_nRange = 0;
    uint32_t m_nPos = 0;
    uint32_t m_dwStartTick = 0;
    platform::CWnd m_progressPlaceholder;

protected:
    int OnCreate() override;
    int OnInitDialog() override;
    void DoDataExchange(platform::CDataExchange* dx) override;
    // Return and Escape leave the window up: only the Cancel button and the
    // end of the work close it.
    void OnOK() override {}
    void OnCancel() override {}
    void OnCancelOperation();

private:
    void ShowTimeLeft(int percent);
    void EnableMainWindow(bool enable);
};
