/*
 * Asks a yes-or-no question and records the answer before closing. Yes ends the dialog with its
 * own button's id, not IDOK, so callers read Answer rather than compare the result of DoModal.
 */
#include "WMAInstallDialog.h"

#include "DialogResources.h"
#include "Resource.h"

CWMAInstallDialog::CWMAInstallDialog(platform::CWnd* parent) : CDialog(LoadDialogResource(IDD_WMA_INSTALL), parent)
{
    MapCommand(IDC_WMA_INSTALL_YES, [this] { OnYes(); });
}

int CWMAInstallDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_WMA_INSTALL_TEXT,
                   "If you continue to get this message after rebooting, the Windows Media Support Package has not "
                   "been installed on your computer.  Without this package you will not be able to open, edit or "
                   "save WMA (Windows Media Audio) files.  Would you like to install this package?");
    return 1;
}

void CWMAInstallDialog::OnYes()
{
    answer = 1;
    EndDialog(IDC_WMA_INSTALL_YES);
}

void CWMAInstallDialog::OnCancel()
{
    // Cleared here too, so that a dialog shown again does not report an earlier Yes.
    answer = 0;
    CDialog::OnCancel();
}
