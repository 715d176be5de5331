#include "Intro2Dialog.h"

#include "DialogResources.h"
#include "EditorApp.h"
#include "Resource.h"
#include "platform/Folders.h"

CIntro2Dialog::CIntro2Dialog(platform::CWnd* parent) : CDialog(LoadDialogResource(IDD_INTRO2), parent)
{
    MapCommand(IDC_OK_BUTTON, [this] { OnOkButton(); });
}

int CIntro2Dialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_TEMP_FOLDER, platform::SystemTempFolder());
    return 1;
}

void CIntro2Dialog::OnOkButton()
{
    if (CEditorApp* app = AfxGetApp()) {
        EditorConfig record; // every other field zero: the caller sets the defaults
        GetDlgItemText(IDC_TEMP_FOLDER, record.tempBaseFolder, MAX_PATH_CHARS);
        app->SetConfig(record);
        app->WriteConfig();
    }
    EndDialog(platform::IDOK);
}
