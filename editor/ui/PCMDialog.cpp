/*
 * Asks how to read raw PCM data that carries no format of its own. The three common rates have
 * radio buttons and any other rate goes through a text field, so opening and OK each translate
 * between one stored number and that pair of controls.
 */
#include "PCMDialog.h"

#include <cstdio>

#include "DialogResources.h"
#include "LeadingRate.h"
#include "Resource.h"

namespace {

struct RateRadio {
    int id;
    int rate;
};
constexpr RateRadio kRates[] = {{IDC_PCM_44100, 44100}, {IDC_PCM_22050, 22050}, {IDC_PCM_11025, 11025}};

} // namespace

CPCMDialog::CPCMDialog() : CDialog(LoadDialogResource(IDD_PCM_IMPORT)) {}

int CPCMDialog::OnInitDialog()
{
    const int result = CDialog::OnInitDialog();
    CheckDlgButton(bitsPerSample == 16 ? IDC_PCM_16BIT : IDC_PCM_8BIT, 1);
    CheckDlgButton(channels == 2 ? IDC_PCM_STEREO : IDC_PCM_MONO, 1);
    // Starts as the user rate and is replaced on a match: 22050 selects its own button, while
    // 48000 matches none and is written into the text field.
    int rateId = IDC_PCM_USER_RATE;
    for (const RateRadio& radio : kRates) {
        if (radio.rate == sampleRate)
            rateId = radio.id;
    }
    CheckDlgButton(rateId, 1);
    if (rateId == IDC_PCM_USER_RATE) {
        char text[32];
        std::snprintf(text, sizeof text, "%ld", long(sampleRate));
        SetDlgItemText(IDC_PCM_RATE, text);
    }
    return result;
}

void CPCMDialog::OnOK()
{
    bitsPerSample = IsDlgButtonChecked(IDC_PCM_16BIT) ? 16 : 8;
    channels = IsDlgButtonChecked(IDC_PCM_STEREO) ? 2 : 1;
    // -1 means that no fixed rate is checked, and the text field decides.
    int rate = -1;
    for (const RateRadio& radio : kRates) {
        if (IsDlgButtonChecked(radio.id))
            rate = radio.rate;
    }
    // The number at the start of the text, 0 when there is none; the
    // import refuses a rate it cannot use.
    if (rate < 0)
        rate = LeadingRate(GetDlgItemText(IDC_PCM_RATE));
    sampleRate = rate;
    EndDialog(platform::IDOK);
}
