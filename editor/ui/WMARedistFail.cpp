/*
 * Shows why the Windows Media support could not be installed, with a link to it; the reason is
 * copied to its control once, as the dialog opens.
 */
#include "WMARedistFail.h"

#include "DialogResources.h"
#include "Resource.h"
#include "WMFInstaller.h"
#include "platform/DataExchange.h"

WMARedistFail::WMARedistFail(platform::CWnd* parent) : CDialog(LoadDialogResource(IDD_WMA_REDIST_FAIL), parent)
{
}

void WMARedistFail::DoDataExchange(platform::CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    platform::DDX_Control(dx, IDC_WMA_REDIST_LINK, link);
}

int WMARedistFail::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_WMA_REDIST_REASON, reason);
    const std::string address = CWMFInstaller::DownloadAddress();
    // One address serves as both text and target, so the link leads where it says.
    link.SetWindowText(address);
    link.SetLinkTarget(address);
    link.RebuildLinkFont(0);
    return 1;
}
