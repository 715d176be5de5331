#include "QualityDlg.h"

#include "DialogResources.h"
#include "EditorApp.h"
#include "MainFrm.h"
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
    if (show && app && app->mainFrame)
        app->mainFrame->PlacePanel(*this);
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
