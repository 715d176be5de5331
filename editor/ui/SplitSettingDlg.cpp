#include "SplitSettingDlg.h"

#include <cstdio>

#include "DialogResources.h"
#include "Resource.h"

CSplitSettingDlg::CSplitSettingDlg(platform::CWnd* parent) : CDialog(LoadDialogResource(IDD_SPLIT_SETTINGS), parent) {}

int CSplitSettingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckDlgButton(IDC_ASK_TO_SPLIT, m_bAskToSplit);
    ShowMinutes();
    return 1;
}

void CSplitSettingDlg::ShowMinutes()
{
    char text[32];
    std::snprintf(text, sizeof text, "%d:00.000", int(m_nMinutes));
    SetDlgItemText(IDC_SPLIT_MINUTES, text);
}

void CSplitSettingDlg::OnOK()
{
    m_bAskToSplit = IsDlgButtonChecked(IDC_ASK_TO_SPLIT);
    EndDialog(platform::IDOK);
}
