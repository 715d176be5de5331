/*
 * Lets the user pick channels, resolution and sample rate for a new document. Opening the dialog
 * turns the stored format into control states, and either way of closing it reads the controls
 * back through StoreControls. The rate travels through a text field: choosing a list entry copies
 * its text there, and the number is taken from that field, not from the list.
 */
#include "NewAudioDlg.h"

#include <iterator>
#include <string>

#include "DialogResources.h"
#include "LeadingRate.h"
#include "Resource.h"
#include "platform/ComboBox.h"
#include "platform/WindowMessages.h"

namespace {

constexpr const char* kTypicalRates[] = {"48000", "44100", "32000", "24000", "22050",
                                         "16000", "12000", "11025", "8000"};
constexpr int kFirstRate = 44100;

// The list holds the typical rates in their order, so an entry's index is
// the rate's place among them.
int TypicalRateEntry(int rate)
{
    const std::string text = std::to_string(rate);
    for (int entry = 0; entry < int(std::size(kTypicalRates)); ++entry) {
        if (text == kTypicalRates[entry])
            return entry;
    }
    // Callers must test for -1: 0 is a valid entry, the one for 48000.
    return -1;
}

} // namespace

CNewAudioDlg::CNewAudioDlg() : CDialog(LoadDialogResource(IDD_NEW_AUDIO))
{
    MapControl(platform::CBN_SELCHANGE, IDC_NEW_RATE_LIST, [this] { OnRateSelected(); });
    MapControl(platform::CBN_SETFOCUS, IDC_NEW_RATE_LIST, [this] { OnRateSelected(); });
}

int CNewAudioDlg::OnInitDialog()
{
    const int result = CDialog::OnInitDialog();
    FillRates();
    // Defaults apply to the first opening only; later ones start from the values last stored.
    if (m_bFirstTime) {
        m_nChannels = 2;
        m_nBits = 16;
        m_nSampleRate = kFirstRate;
        m_bFirstTime = 0;
    }
    // Each pair tests one value, so exactly one button of it is checked: a channel count of 6
    // would show as stereo.
    CheckDlgButton(IDC_NEW_STEREO, m_nChannels != 1);
    CheckDlgButton(IDC_NEW_MONO, m_nChannels == 1);
    CheckDlgButton(IDC_NEW_16BIT, m_nBits != 8);
    CheckDlgButton(IDC_NEW_8BIT, m_nBits == 8);
    SelectRate(m_nSampleRate);
    return result;
}

void CNewAudioDlg::FillRates()
{
    if (auto* list = dynamic_cast<platform::CComboBox*>(GetDlgItem(IDC_NEW_RATE_LIST))) {
        for (const char* rate : kTypicalRates)
            list->AddString(rate);
    }
}

// A rate the list lacks shows as 44100 in both the list and the field.
void CNewAudioDlg::SelectRate(int rate)
{
    auto* list = dynamic_cast<platform::CComboBox*>(GetDlgItem(IDC_NEW_RATE_LIST));
    if (!list)
        return;
    const int entry = TypicalRateEntry(rate);
    // 22050 selects entry 4; 96000 is not listed, gives -1 and falls back to entry 1, which is
    // 44100.
    list->SetCurSel(entry >= 0 ? entry : TypicalRateEntry(kFirstRate));
    // Copies the new selection into the rate field, which StoreControls reads.
    OnRateSelected();
}

void CNewAudioDlg::OnRateSelected()
{
    const auto* list = dynamic_cast<const platform::CComboBox*>(GetDlgItem(IDC_NEW_RATE_LIST));
    std::string text;
    // With no entry selected the text stays empty, and the rate field is cleared.
    if (list && list->GetCurSel() >= 0)
        list->GetLBText(list->GetCurSel(), text);
    SetDlgItemText(IDC_NEW_RATE, text);
}

void CNewAudioDlg::StoreControls()
{
    m_nBits = IsDlgButtonChecked(IDC_NEW_16BIT) ? 16 : 8;
    m_nChannels = IsDlgButtonChecked(IDC_NEW_STEREO) ? 2 : 1;
    m_nSampleRate = LeadingRate(GetDlgItemText(IDC_NEW_RATE));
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
