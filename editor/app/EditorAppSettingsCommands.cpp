// The View menu's zoom commands, the Settings menu and Help.
#include "AboutDlg.h"
#include "ColorSettings.h"
#include "EditorApp.h"
#include "EditorView.h"
#include "Generic.h"
#include "HyperLink.h"
#include "IODeviceDialog.h"
#include "LinkOpener.h"
#include "MainFrm.h"
#include "platform/MessageBox.h"

void CEditorApp::OnViewZoomIn()
{
    if (currentView)
        currentView->ZoomIn();
}

void CEditorApp::OnViewZoomOut()
{
    if (currentView)
        currentView->ZoomOut();
}

void CEditorApp::OnViewFullView()
{
    if (currentView)
        currentView->FullView();
}

// The chosen devices reach editor.cfg with the next write of the settings.
void CEditorApp::OnSettingsIODevice()
{
    CIODeviceDialog dialog(config, inputChoice, outputChoice);
    dialog.DoModal();
}

// The run goes on in the folder it made; the new one is used from the next
// start, which tests it.
void CEditorApp::OnSettingsTempFile()
{
    if (ChooseTempFolder())
        platform::ShowMessageBox(
            "The temporary file path has been reset.  Please close and restart the Wendmoor Audio Editor.",
            platform::BoxInformation);
}

int CEditorApp::RunColorSettings()
{
    CColorSettings dialog(mainFrame);
    return dialog.DoModal();
}

// Every open window shows the new colours at once, not only the current
// one: each view keeps its own pens and brushes.
void CEditorApp::OnSettingsColor()
{
    if (RunColorSettings() != platform::IDOK)
        return;
    for (CEditorView* view : openViews) {
        view->UpdateDisplayColors(0);
        view->Invalidate();
    }
}

// The two values reach editor.cfg with the next write of the settings.
void CEditorApp::OnSettingsSplitFile()
{
    splitSettingsDialog.DoModal();
}

// The manual the build puts in the program folder; a failed open says why,
// as a link's click does.
void CEditorApp::OnHelpLaunch()
{
    LinkOpener::Open("audio-editor-manual.html", [](int result) {
        if (result <= 32)
            CHyperLink::TellOpenFailure(result);
    });
}

void CEditorApp::OnAppAbout()
{
    RunAboutDialog();
}

void CEditorApp::RunAboutDialog()
{
    CAboutDlg about;
    about.DoModal();
}
