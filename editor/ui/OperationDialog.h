#pragma once

#include <cstdint>

#include "OperationProgress.h"
#include "platform/Dialog.h"

class CSkinProgress;

// The one progress window of the program. Long work runs on the GUI thread;
// each SetPos that changes the percentage updates the bar, the percentage
// and the time left and turns the event loop once (so does the first one
// after 50 ms), and the working loop reads m_bCancel right after it. The
// window itself repaints at most once a frame.
// Ranges and positions are in units of 100 bytes.
//
// Long routines see it only as their OperationProgress, so tests can hand
// them a fake that needs no window (tests/editor/ui/FakeOperationDialog.h).
class COperationDialog : public platform::CDialog, public OperationProgress {
public:
    COperationDialog();
    ~COperationDialog() override;

    // Disables the main window and opens the progress window.
    void Begin() override;
    void SetMessage(const char* text, int resetPercent) override;
    void SetRange(uint32_t total) override;
    void SetPos(uint32_t pos) override;
    uint32_t GetPos() const override;
    void DisableCancel() override;
    // Enables the main window and closes the progress window; a second End
    // only enables the main window again.
    void End() override;

    CSkinProgress* m_pProgressBar = nullptr;
    int m_bShown = 0;
    char m_szMessage[256] = {};
    int m_bFinished = 0;
    int m_nLastPercent = 0;
    uint32_t m_nRange = 0;
    uint32_t m_nPos = 0;
    uint32_t m_dwStartTick = 0;
    // When the waiting messages were last handled; 0 before the first report.
    uint32_t m_dwLastPumpTick = 0;
    int m_bPumped = 0;
    // When a turn of the pump last could paint the window; changes sooner
    // than a frame after it wait, the window's drawing held, for a later turn.
    uint32_t m_dwLastRepaintTick = 0;
    int m_bRepainted = 0;
    int m_bRepaintHeld = 0;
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
    void ShowPercent(int percent);
    void ShowTimeLeft(int percent);
    void PumpWhenDue(bool percentChanges);
    void HoldRepaintUntilDue();
    void ReleaseRepaintWhenDue(uint32_t now);
    void EnableMainWindow(bool enable);
};
