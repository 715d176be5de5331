/*
 * Fills the page from its resource, maps the OK and Browse buttons, and keeps the typed folder
 * only once its length has passed the check.
 */
#include "Intro2Dialog.h"

#include "DialogResources.h"
#include "EditorApp.h"
#include "EditorConfigFile.h"
#include "LicenseText.h"
#include "Resource.h"
#include "XFolderDialog.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"

CIntro2Dialog::CIntro2Dialog(platform::CWnd* parent) : CDialog(LoadDialogResource(IDD_INTRO2), parent)
{
    MapCommand(IDC_OK_BUTTON, [this] { OnOkButton(); });
    MapCommand(IDC_BROWSE, [this] { OnBrowse(); });
}

int CIntro2Dialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Cut to MAX_PATH_CHARS - 1 characters so that the folder and a terminator fit the record's
    // buffer, which OnOkButton fills.
    SetDlgItemText(IDC_TEMP_FOLDER, platform::SystemTempFolder().substr(0, MAX_PATH_CHARS - 1));
    SetDlgItemText(IDC_LICENSE_TEXT, LicenseAgreementText());
    return 1;
}

void CIntro2Dialog::OnOkButton()
{
    const std::string folder = GetDlgItemText(IDC_TEMP_FOLDER);
    if (!IsTempBaseLengthUsable(folder)) {
        platform::ShowMessageBox(TempBaseTooLongMessage(folder), platform::BoxInformation);
        return;
    }
    // The braces give the other fields defined values, since SetConfig takes the whole record.
    EditorConfig record{};
    GetDlgItemText(IDC_TEMP_FOLDER, record.tempBaseFolder, MAX_PATH_CHARS);
    if (CEditorApp* app = AfxGetApp()) {
        app->SetConfig(record);
        app->WriteConfig();
    }
    EndDialog(platform::IDOK);
}

void CIntro2Dialog::OnBrowse()
{
    // The picker starts at the system's temp folder whatever the page shows.
    CXFolderDialog picker(platform::SystemTempFolder(), 0, this);
    if (picker.DoModal() != platform::IDOK)
        return;
    // Reached only with an accepted pick, so cancelling the picker keeps the shown folder.
    m_strBrowsedFolder = picker.GetPath();
    SetDlgItemText(IDC_TEMP_FOLDER, m_strBrowsedFolder);
}
