/*
 * Edits the two split settings in place: spin clicks go through SpinClick into m_nMinutes and are
 * shown at once, while the check box is read on OK.
 */
#include "SplitSettingDlg.h"

#include <cstdio>

#include "DialogResources.h"
#include "Resource.h"
#include "SpinClick.h"
#include "platform/WindowMessages.h"

namespace {

constexpr int16_t kFewestMinutes = 1;
constexpr int16_t kMostMinutes = 120;

} // namespace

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
    // The minutes are shown as a time text: 3 gives "3:00.000".
    std::snprintf(text, sizeof text, "%d:00.000", int(m_nMinutes));
    SetDlgItemText(IDC_SPLIT_MINUTES, text);
}

void CSplitSettingDlg::OnVScroll(unsigned code, unsigned position, platform::CWnd* bar)
{
    // Without this check, a scroll message with another code would also count as a click.
    if (code != platform::SB_THUMBPOSITION || bar != GetDlgItem(IDC_SPLIT_SPIN))
        return;
    m_nMinutes = SpinClick(m_nMinutes, position, bar, kFewestMinutes, kMostMinutes);
    ShowMinutes();
}

void CSplitSettingDlg::OnOK()
{
    m_bAskToSplit = IsDlgButtonChecked(IDC_ASK_TO_SPLIT);
    EndDialog(platform::IDOK);
}
