#include "TempFileDialog.h"

#include "DialogResources.h"
#include "Resource.h"
#include "platform/DataExchange.h"

CTempFileDialog::CTempFileDialog(platform::CWnd* parent) : CDialog(LoadDialogResource(IDD_TEMP_FILE), parent)
{
    MapCommand(IDC_OK_BUTTON, [this] { OnOK(); });
}

void CTempFileDialog::DoDataExchange(platform::CDataExchange* dx)
{
    platform::DDX_Text(dx, IDC_TEMP_FOLDER, m_strFolder);
}
