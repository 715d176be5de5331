#include "NewAudioDlg.h"

#include <cstdlib>
#include <string>

#include "DialogResources.h"
#include "Resource.h"

CNewAudioDlg::CNewAudioDlg() : CDialog(LoadDialogResource(IDD_NEW_AUDIO)) {}

int CNewAudioDlg::OnInitDialog()
{
    const int result = CDialog::OnInitDialog();
    if (m_bFirstTime) {
        m_nChannels = 2;
        m_nBits = 16;
        m_nSampleRate = 44100;
        m_bFirstTime = 0;
    }
    CheckDlgButton(IDC_NEW_STEREO, m_nChannels != 1);
    CheckDlgButton(IDC_NEW_MONO, m_nChannels == 1);
    CheckDlgButton(IDC_NEW_16BIT, m_nBits != 8);
    CheckDlgButton(IDC_NEW_8BIT, m_nBits == 8);
    SetDlgItemText(IDC_NEW_RATE, std::to_string(m_nSampleRate));
    return result;
}

void CNewAudioDlg::StoreControls()
{
    m_nBits = IsDlgButtonChecked(IDC_NEW_16BIT) ? 16 : 8;
    m_nChannels = IsDlgButtonChecked(IDC_NEW_STEREO) ? 2 : 1;
    // The number at the start of the text, 0 when there is none.
    m_nSampleRate = int(std::strtol(GetDlgItemText(IDC_NEW_RATE).c_str(), nullptr, 10));
}

void CNewAudioDlg::OnOK()
{
    StoreControls();
    EndDialog(platform::IDOK);
}

void CNewAudioDlg::OnCancel()
{
    StoreControls();
    EndDialog(platform::IDCANCEL);
}
