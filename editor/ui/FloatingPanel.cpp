/*
 * Passes the panel's show and move events to the main frame, if there is one, which handles the
 * placing, and turns Cancel into a close.
 */
#include "FloatingPanel.h"

#include "EditorApp.h"
#include "MainFrm.h"

CFloatingPanel::CFloatingPanel(const platform::DialogTemplate& dialogTemplate) : CDialog(dialogTemplate, nullptr) {}

void CFloatingPanel::OnShowWindow(bool show, unsigned status)
{
    CDialog::OnShowWindow(show, status);
    CEditorApp* app = AfxGetApp();
    // Hiding asks for no placing.
    if (show && app && app->mainFrame)
        app->mainFrame->PlacePanel(*this);
}

void CFloatingPanel::OnMove(int x, int y)
{
    CDialog::OnMove(x, y);
    CEditorApp* app = AfxGetApp();
    if (app && app->mainFrame)
        app->mainFrame->SettlePanelsSoon();
}

void CFloatingPanel::OnCancel()
{
    OnClose();
}
