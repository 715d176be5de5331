#include "QualityDlg.h"

#include "DialogResources.h"
#include "EditorApp.h"
#include "MainFrm.h"
#include "PanelPlacement.h"
#include "Resource.h"

CQualityDlg::CQualityDlg() : CDialog(LoadDialogResource(IDD_QUALITY), nullptr) {}

bool CQualityDlg::Create()
{
    return CDialog::Create(nullptr);
}

int CQualityDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return 1;
}

void CQualityDlg::OnShowWindow(bool show, unsigned status)
{
    CDialog::OnShowWindow(show, status);
    CEditorApp* app = AfxGetApp();
    CMainFrame* frame = app ? app->mainFrame : nullptr;
    if (!show || !frame || !frame->HasWindow())
        return;
    const platform::Rect own = GetWindowRect();
    const platform::Rect other = frame->LevelsPanelRect();
    MoveWindow(PanelPlacement(frame->GetWindowRect(), frame->UpperToolBar().GetWindowRect(),
                              {own.Width(), own.Height()}, other.Width() > 0 ? &other : nullptr));
}

void CQualityDlg::OnClose()
{
    CEditorApp* app = AfxGetApp();
    CMainFrame* frame = app ? app->mainFrame : nullptr;
    DestroyWindow();
    if (frame)
        frame->QualityDlgClosed(this);
}

void CQualityDlg::OnCancel()
{
    OnClose();
}
