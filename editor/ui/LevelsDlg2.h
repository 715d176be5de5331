#pragma once

#include "FloatingPanel.h"
#include "platform/ProgressCtrl.h"

class AudioPlayerNonThreaded;

// The Audio Levels panel of the main frame: the left and right level of
// what plays, records or (with Monitor Input) comes in, as two bars. It
// floats at the main window's right edge with no owner, so the main
// window's dialogs leave it usable. Its own timer (2, 40 ms) reads the
// recorder while monitoring; the view's and the recording dialog's timers
// set the bars while playing and recording.
class CLevelsDlg2 : public CFloatingPanel {
public:
    CLevelsDlg2();

    // Makes the window, modeless and of no owner.
    bool CreateMeter();
    // Bar positions 0..100 (see LevelBarTable.h for a level's bar).
    void SetLevels(int left, int right);
    void AttachPlayer(AudioPlayerNonThreaded* playing) { player = playing; }
    bool IsMonitoring() const { return monitoring != 0; }
    // Ends input monitoring: the recorder closes its device, the box
    // unchecks and the bars empty.
    void StopMonitoring();

    int LeftBar() const { return leftBar.GetPos(); }
    int RightBar() const { return rightBar.GetPos(); }

protected:
    int OnInitDialog() override;
    void DoDataExchange(platform::CDataExchange* dx) override;
    void OnTimer(uintptr_t id) override;
    void OnClose() override;

private:
    void OnMonitorInput();
    void StartMonitoring();

    AudioPlayerNonThreaded* player = nullptr;
    int stopFlag = 0;
    int monitoring = 0;
    platform::CProgressCtrl leftBar;
    platform::CProgressCtrl rightBar;
};
