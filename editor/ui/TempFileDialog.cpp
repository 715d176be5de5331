#include "TempFileDialog.h"

#include "DialogResources.h"
#include "Resource.h"
#include "EditorConfigFile.h"
#include "XFolderDialog.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"

CTempFileDialog::CTempFileDialog(platform::CWnd* parent) : CDialog(LoadDialogResource(IDD_TEMP_FILE), parent)
{
    MapCommand(IDC_OK_BUTTON, [this] { OnOK(); });
    MapCommand(IDC_BROWSE, [this] { OnBrowse(); });
}

void CTempFileDialog::DoDataExchange(platform::CDataExchange* dx)
{
    platform::DDX_Text(dx, IDC_TEMP_FOLDER, m_strFolder);
}

void CTempFileDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    if (!IsTempBaseLengthUsable(m_strFolder)) {
        platform::ShowMessageBox(TempBaseTooLongMessage(m_strFolder), platform::BoxInformation);
        return;
    }
    EndDialog(platform::IDOK);
}

void CTempFileDialog::OnBrowse()
{
    // Nothing is stored until OK; the picker only fills in the folder.
    CXFolderDialog picker(m_strFolder, 0, this);
    if (picker.DoModal() == platform::IDOK)
        SetDlgItemText(IDC_TEMP_FOLDER, picker.GetPath());
}
