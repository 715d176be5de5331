#include "OperationDialog.h"

#include <cstdio>
#include <cstring>

#include "DialogResources.h"
#include "EditorApp.h"
#include "MissingAppReport.h"
#include "Resource.h"
#include "SkinProgress.h"
#include "platform/Clock.h"
#include "platform/DataExchange.h"
#include "platform/MessagePump.h"

namespace {

// Below this percentage too little is done for an estimate.
constexpr int kFirstEstimatePercent = 5;
constexpr uint32_t kPumpIntervalMs = 50;
// A screen shows a new picture about every 16 ms; painting the window more
// often than that shows nothing more.
constexpr uint32_t kRepaintIntervalMs = 16;

std::string TimeLeftText(long long seconds)
{
    char text[64];
    if (seconds < 60)
        std::snprintf(text, sizeof text, "%lld seconds", seconds);
    else if (seconds < 120)
        std::snprintf(text, sizeof text, "%lld minute %lld seconds", seconds / 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%lld minutes %lld seconds", seconds / 60, seconds % 60);
    return text;
}

} // namespace

COperationDialog::COperationDialog() : CDialog(LoadDialogResource(IDD_OPERATION))
{
    MapCommand(IDC_OP_CANCEL, [this] { OnCancelOperation(); });
}

COperationDialog::~COperationDialog()
{
    delete m_pProgressBar;
}

void COperationDialog::Begin()
{
    EnableMainWindow(false);
    m_nLastPercent = 0;
    m_bShown = 1;
    m_bRepaintHeld = 0;
    m_bRepainted = 0;
    // A Begin without its End: the old window and bar make way for the new.
    if (HasWindow()) {
        delete m_pProgressBar;
        m_pProgressBar = nullptr;
        DestroyWindow();
    }
    Create(nullptr);
}

int COperationDialog::OnCreate()
{
    CEditorApp* app = AfxGetApp();
    if (!app) {
        ReportMissingApp("COperationDialog::OnCreate");
        return -1;
    }
    platform::CWnd* main = app->GetMainWnd();
    if (main && main->HasWindow()) {
        const platform::Rect over = main->GetWindowRect();
        const platform::Rect own = GetWindowRect();
        const int x = over.left + (over.Width() / 2) - (own.Width() / 2);
        const int y = over.top + (over.Height() / 2) - (own.Height() / 2);
        MoveWindow({x, y, x + own.Width(), y + own.Height()}, true);
    }
    SetDlgItemText(IDC_OP_MESSAGE, m_szMessage);
    m_bFinished = 0;
    m_bCancel = 0;
    return 0;
}

int COperationDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    delete m_pProgressBar;
    m_pProgressBar = new CSkinProgress(&m_progressPlaceholder, 100, nullptr, 0, nullptr, "This is a test", -1);
    return 1;
}

void COperationDialog::DoDataExchange(platform::CDataExchange* dx)
{
    platform::DDX_Control(dx, IDC_OP_PROGRESS, m_progressPlaceholder);
}

void COperationDialog::SetMessage(const char* text, int resetPercent)
{
    if (m_bFinished)
        return;
    if (m_bCancel == 1) {
        m_bFinished = 1;
        return;
    }
    std::strncpy(m_szMessage, text ? text : "", sizeof m_szMessage - 1);
    m_szMessage[sizeof m_szMessage - 1] = '\0';
    if (m_bShown && HasWindow()) {
        SetDlgItemText(IDC_OP_MESSAGE, m_szMessage);
        if (resetPercent)
            SetDlgItemText(IDC_OP_PERCENT, "0");
    }
}

void COperationDialog::SetRange(uint32_t total)
{
    m_nRange = total;
    m_nPos = 0;
    m_dwStartTick = 0;
}

void COperationDialog::SetPos(uint32_t pos)
{
    if (m_bFinished)
        return;
    if (m_bCancel == 1) {
        End();
        m_bFinished = 1;
        return;
    }
    if (m_dwStartTick == 0)
        m_dwStartTick = platform::TickCount();
    m_nPos = pos;
    if (m_nRange == 0)
        m_nRange = 1;
    // Tested before the conversion: a position far past the range would not
    // fit an int.
    const double share = double(pos) / double(m_nRange) * 100.0;
    const bool shown = share >= 0.0 && share < 101.0;
    const int percent = shown ? int(share) : m_nLastPercent;
    const bool percentChanges = percent != m_nLastPercent;
    // Shown before the turn of the pump, so the turn paints this report's
    // percent rather than the one before.
    if (percentChanges)
        ShowPercent(percent);
    PumpWhenDue(percentChanges);
}

void COperationDialog::ShowPercent(int percent)
{
    m_nLastPercent = percent;
    if (!HasWindow())
        return;
    HoldRepaintUntilDue();
    SetDlgItemText(IDC_OP_PERCENT, std::to_string(percent));
    if (m_pProgressBar && m_pProgressBar->HasWindow())
        m_pProgressBar->SetPos(percent, 1);
    ShowTimeLeft(percent);
}

// Routines report every few kilobytes; handling the waiting messages on
// every report would cost more than the work. A report that changes the
// percent shown, or the first one after a short while, still lets the
// window repaint and the Cancel button be read.
void COperationDialog::PumpWhenDue(bool percentChanges)
{
    const uint32_t now = platform::TickCount();
    if (m_bPumped && !percentChanges && now - m_dwLastPumpTick < kPumpIntervalMs)
        return;
    m_bPumped = 1;
    m_dwLastPumpTick = now;
    ReleaseRepaintWhenDue(now);
    platform::PumpWaitingMessages();
}

// Each paint of the window waits for the display server to finish with the
// one before, and a cut reports a new percent every millisecond or two: the
// turns cost more in painting than in the work. A change within a frame of
// the last paint is kept back, and the first turn a frame on draws all the
// changes kept since; the turns still read the Cancel button every time.
void COperationDialog::HoldRepaintUntilDue()
{
    if (m_bRepaintHeld || !m_bRepainted || platform::TickCount() - m_dwLastRepaintTick >= kRepaintIntervalMs)
        return;
    SetRedraw(false);
    m_bRepaintHeld = 1;
}

void COperationDialog::ReleaseRepaintWhenDue(uint32_t now)
{
    if (m_bRepaintHeld) {
        if (now - m_dwLastRepaintTick < kRepaintIntervalMs)
            return;
        m_bRepaintHeld = 0;
        if (HasWindow())
            SetRedraw(true);
    }
    m_bRepainted = 1;
    m_dwLastRepaintTick = now;
}

// seconds = elapsed / percent x the percent still to go, plus one. Kept in
// 64 bits: a long run's count of seconds does not fit 16.
void COperationDialog::ShowTimeLeft(int percent)
{
    if (!HasWindow())
        return;
    if (percent <= kFirstEstimatePercent) {
        SetDlgItemText(IDC_OP_TIME_LEFT, "N/A");
        return;
    }
    const uint32_t elapsed = platform::TickCount() - m_dwStartTick;
    const double seconds = double(elapsed) / 1000.0 / percent * (100 - percent) + 1.0;
    SetDlgItemText(IDC_OP_TIME_LEFT, TimeLeftText((long long)seconds));
}

uint32_t COperationDialog::GetPos() const
{
    return m_nPos;
}

void COperationDialog::DisableCancel()
{
    if (m_bFinished || !HasWindow())
        return;
    if (platform::CWnd* cancel = GetDlgItem(IDC_OP_CANCEL))
        cancel->EnableWindow(false);
}

void COperationDialog::End()
{
    EnableMainWindow(true);
    delete m_pProgressBar;
    m_pProgressBar = nullptr;
    DestroyWindow();
}

void COperationDialog::OnCancelOperation()
{
    m_bCancel = 1;
}

void COperationDialog::EnableMainWindow(bool enable)
{
    CEditorApp* app = AfxGetApp();
    if (app && app->GetMainWnd())
        app->GetMainWnd()->EnableWindow(enable);
}
