#include "MainFrm.h"

#include "EditorApp.h"
#include "LevelsDlg2.h"
#include "MainWndPlacement.h"
#include "QualityDlg.h"

namespace {

// The first run's window, before any placement is stored.
constexpr platform::Rect kFirstRunRect{100, 100, 100 + 892, 100 + 556};

} // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    qualityDlg.reset();
    levelsDlg.reset();
    if (CEditorApp* app = AfxGetApp(); app && app->mainFrame == this)
        app->SetMainFrame(nullptr);
}

int CMainFrame::OnCreate()
{
    CEditorApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->SetMainFrame(this);
    if (!app->ConfigExists())
        MoveWindow(kFirstRunRect);
    return 0;
}

void CMainFrame::OnDestroy()
{
    if (CEditorApp* app = AfxGetApp()) {
        app->config.showAudioQuality = qualityDlg ? 1 : 0;
        app->config.showAudioLevels = levelsDlg ? 1 : 0;
        app->WriteConfig();
    }
    SaveMainWindowPlacement(*this);
}

void CMainFrame::OnViewAudioQuality()
{
    if (qualityDlg)
        qualityDlg.reset();
    else
        qualityDlg = std::make_unique<CQualityDlg>();
}

void CMainFrame::OnViewAudioLevels()
{
    if (levelsDlg) {
        if (levelsDlg->IsMonitoring())
            levelsDlg->StopMonitoring();
        levelsDlg.reset();
    } else {
        levelsDlg = std::make_unique<CLevelsDlg2>();
    }
}
