/*
 * Polls the recorder on a timer while the input is monitored and shows its two levels as bars. The
 * check box starts or stops monitoring, and stopFlag tells the next tick to end the timer. Closing
 * stops monitoring first, then destroys the window and hands the panel back to the frame.
 */
#include "LevelsDlg2.h"

#include "DialogResources.h"
#include "EditorApp.h"
#include "LevelBarTable.h"
#include "MainFrm.h"
#include "Resource.h"
#include "platform/DataExchange.h"

namespace {

constexpr uintptr_t kMonitorTimer = 2;
constexpr unsigned kTickMs = 40;

} // namespace

CLevelsDlg2::CLevelsDlg2() : CFloatingPanel(LoadDialogResource(IDD_LEVELS))
{
    MapCommand(IDC_MONITOR_INPUT, [this] { OnMonitorInput(); });
}

bool CLevelsDlg2::CreateMeter()
{
    stopFlag = 0;
    monitoring = 0;
    return CDialog::Create(nullptr);
}

void CLevelsDlg2::DoDataExchange(platform::CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    platform::DDX_Control(dx, IDC_LEVEL_LEFT, leftBar);
    platform::DDX_Control(dx, IDC_LEVEL_RIGHT, rightBar);
}

int CLevelsDlg2::OnInitDialog()
{
    CDialog::OnInitDialog();
    leftBar.SetRange(0, 100);
    rightBar.SetRange(0, 100);
    SetLevels(0, 0);
    return 1;
}

void CLevelsDlg2::SetLevels(int left, int right)
{
    leftBar.SetPos(left);
    rightBar.SetPos(right);
}

// A click is refused while playing or recording; otherwise the recorder's own state, not the
// monitoring flag, decides between stopping and starting. On a stop the bars are emptied by the
// next tick, about 40 ms later at most if ticks come on time.
void CLevelsDlg2::OnMonitorInput()
{
    CEditorApp* app = AfxGetApp();
    if (!app)
        return;
    AudioRecorderNonThreaded& recorder = app->recorder;
    // The device is the player's or the recording's while either runs.
    if (app->Player().GetState() == PLAYER_PLAYING || recorder.GetState() == RECORDER_RECORDING) {
        CheckDlgButton(IDC_MONITOR_INPUT, 0);
        monitoring = 0;
    } else if (recorder.GetState() == RECORDER_MONITORING) {
        stopFlag = 1;
        recorder.StopMonitoring();
        monitoring = 0;
    } else {
        StartMonitoring();
    }
}

void CLevelsDlg2::StartMonitoring()
{
    CEditorApp* app = AfxGetApp();
    if (app->recorder.StartMonitoring(app->config.inputDevice, app->currentDocument, app->currentView) != RESULT_OK) {
        // Nothing was opened: nothing to poll.
        CheckDlgButton(IDC_MONITOR_INPUT, 0);
        monitoring = 0;
        return;
    }
    // Cleared before the timer starts, or the first tick would kill it again.
    stopFlag = 0;
    SetTimer(kMonitorTimer, kTickMs);
    monitoring = 1;
}

void CLevelsDlg2::StopMonitoring()
{
    if (CEditorApp* app = AfxGetApp())
        app->recorder.StopMonitoring();
    stopFlag = 1;
    CheckDlgButton(IDC_MONITOR_INPUT, 0);
    monitoring = 0;
    SetLevels(0, 0);
}

void CLevelsDlg2::OnTimer(uintptr_t id)
{
    if (id != kMonitorTimer)
        return;
    if (stopFlag) {
        KillTimer(kMonitorTimer);
        SetLevels(0, 0);
        return;
    }
    CEditorApp* app = AfxGetApp();
    if (!app || app->recorder.GetState() != RECORDER_MONITORING)
        return;
    app->recorder.HandleMonitorBuffer();
    int left = 0;
    int right = 0;
    app->recorder.GetMonitorLevels(&left, &right);
    // SetLevels takes bar positions, so the recorder's levels are converted first.
    SetLevels(LevelToBar(left), LevelToBar(right));
}

void CLevelsDlg2::OnClose()
{
    // Must run while the window still exists, since StopMonitoring unchecks the box and empties
    // the bars.
    if (monitoring)
        StopMonitoring();
    KillTimer(kMonitorTimer);
    CEditorApp* app = AfxGetApp();
    CMainFrame* frame = app ? app->mainFrame : nullptr;
    DestroyWindow();
    // The frame moves the panel to its closed slot, which keeps this object alive while the
    // handler returns.
    if (frame)
        frame->LevelsDlgClosed(this);
}
