/*
 * Opens the quality panel without a parent and tells the main frame when it closes.
 */
#include "QualityDlg.h"

#include "DialogResources.h"
#include "EditorApp.h"
#include "MainFrm.h"
#include "Resource.h"

CQualityDlg::CQualityDlg() : CFloatingPanel(LoadDialogResource(IDD_QUALITY)) {}

bool CQualityDlg::Create()
{
    return CDialog::Create(nullptr);
}

int CQualityDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return 1;
}

void CQualityDlg::OnClose()
{
    CEditorApp* app = AfxGetApp();
    CMainFrame* frame = app ? app->mainFrame : nullptr;
    DestroyWindow();
    // Told last: nothing here touches the panel after this call.
    if (frame)
        frame->QualityDlgClosed(this);
}
