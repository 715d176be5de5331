/*
 * Lets the user edit one folder path and checks it on OK. The folder in m_strFolder is copied to
 * the field and to shownFolder at the start, Browse changes the field alone, and OK writes the
 * field back once RefusalOf gives no reason.
 */
#include "TempFileDialog.h"

#include "DialogResources.h"
#include "EditorConfigFile.h"
#include "Generic.h"
#include "Resource.h"
#include "XFolderDialog.h"
#include "platform/MessageBox.h"

CTempFileDialog::CTempFileDialog(platform::CWnd* parent) : CDialog(LoadDialogResource(IDD_TEMP_FILE), parent)
{
    MapCommand(IDC_OK_BUTTON, [this] { OnOK(); });
    MapCommand(IDC_BROWSE, [this] { OnBrowse(); });
}

int CTempFileDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    shownFolder = m_strFolder;
    SetDlgItemText(IDC_TEMP_FOLDER, m_strFolder);
    return 1;
}

std::string CTempFileDialog::RefusalOf(const std::string& folder) const
{
    if (!IsTempBaseLengthUsable(folder))
        return TempBaseTooLongMessage(folder);
    // The write test is skipped while the text equals shownFolder; the length test above runs for
    // that folder too.
    if (folder != shownFolder && !IsFolderWritable(folder.c_str()))
        return TempBaseNotWritableMessage(folder);
    return "";
}

void CTempFileDialog::OnOK()
{
    const std::string folder = GetDlgItemText(IDC_TEMP_FOLDER);
    const std::string refusal = RefusalOf(folder);
    // A refusal leaves m_strFolder as it was and the dialog open.
    if (!refusal.empty()) {
        platform::ShowMessageBox(refusal, platform::BoxInformation);
        return;
    }
    m_strFolder = folder;
    EndDialog(platform::IDOK);
}

void CTempFileDialog::OnBrowse()
{
    // Nothing is stored until OK; the picker only fills in the folder.
    CXFolderDialog picker(GetDlgItemText(IDC_TEMP_FOLDER), 0, this);
    if (picker.DoModal() == platform::IDOK)
        SetDlgItemText(IDC_TEMP_FOLDER, picker.GetPath());
}
