/*
 * Asks for a new sample rate, bit depth and channel count and converts the open document to them.
 * OnInitDialog shows the current format, OnOKButton stores the choice in members and checks it,
 * and PerformAction converts from those members. OK, a refusal and Cancel all end in
 * CDialog::OnOK, so m_bPerform tells whether to go on; the caller has to test it, because
 * PerformAction does not.
 */
#include "ChangeQualityDialog.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "ConvertAudioFile.h"
#include "DialogResources.h"
#include "EditorConfig.h"
#include "EditorDoc.h"
#include "Generic.h"
#include "Resource.h"
#include "platform/ComboBox.h"
#include "platform/MessageBox.h"

using namespace platform;

namespace {

const char* const TYPICAL_RATES[] = {"48000", "44100", "32000", "24000", "22050",
                                     "16000", "12000", "11025", "8000"};
constexpr int DEFAULT_RATE_ENTRY = 1; // 44100

// The leading number of the text as the C library reads one (spaces, a
// sign, digits; none gives 0), but held to a bound far above any rate
// instead of wrapping, so a long run of digits is too high, never low.
int64_t LeadingNumber(const std::string& text)
{
    constexpr int64_t BOUND = int64_t(1) << 40;
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    int64_t sign = 1;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        sign = text[at++] == '-' ? -1 : 1;
    int64_t value = 0;
    // Bounded at every digit: value stays at or below 2^40, so the next value * 10 + 9 fits in 64
    // bits. "44100 Hz" gives 44100, as reading stops at the space.
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = std::min(BOUND, value * 10 + (text[at] - '0'));
    return sign * value;
}

} // namespace

CChangeQualityDialog::CChangeQualityDialog() : CDialog(LoadDialogResource(IDD_CHANGE_QUALITY))
{
    MapControl(CBN_SELCHANGE, IDC_CQ_TYPICAL_RATES, [this] { OnRateSelChange(); });
    MapControl(BN_CLICKED, IDC_CQ_MIX, [this] { OnMixCheck(); });
    MapControl(BN_CLICKED, IDC_CQ_OK, [this] { OnOKButton(); });
    MapControl(BN_CLICKED, IDC_CQ_CANCEL, [this] { OnCancel(); });
}

int CChangeQualityDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* rates = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CQ_TYPICAL_RATES));
    // Without a document the dialog starts from 16-bit stereo at 44100 Hz.
    const int16_t channels = document ? document->channels : 2;
    const int16_t bits = document ? document->bitsPerSample : 16;
    const int32_t rate = document ? document->sampleRate : 44100;
    const bool mono = channels == 1;
    SetDlgItemText(IDC_CQ_CURRENT_CHANNELS, mono ? "Mono" : "Stereo");
    CheckDlgButton(mono ? IDC_CQ_MONO : IDC_CQ_STEREO, 1);
    const bool eightBit = bits == 8;
    SetDlgItemText(IDC_CQ_CURRENT_BITS, eightBit ? "8 Bit" : "16 Bit");
    CheckDlgButton(eightBit ? IDC_CQ_8_BIT : IDC_CQ_16_BIT, 1);
    SetDlgItemText(IDC_CQ_CURRENT_RATE, std::to_string(rate) + " Hz");
    // A rate missing from the list, such as 96000, leaves 44100 selected, while the edit below
    // still gets the true rate.
    int selected = DEFAULT_RATE_ENTRY;
    for (int entry = 0; entry < int(std::size(TYPICAL_RATES)); ++entry) {
        if (rates)
            rates->AddString(TYPICAL_RATES[entry]);
        if (std::to_string(rate) == TYPICAL_RATES[entry])
            selected = entry;
    }
    if (rates)
        rates->SetCurSel(selected);
    SetDlgItemText(IDC_CQ_RATE, std::to_string(rate));
    CheckDlgButton(IDC_CQ_MIX, m_bMix ? 1 : 0);
    // Starts as yes; a refused format or Cancel clears it.
    m_bPerform = 1;
    return 1;
}

void CChangeQualityDialog::OnRateSelChange()
{
    // OK reads the edit and not this list, so a picked rate counts only once it is copied there.
    auto* rates = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CQ_TYPICAL_RATES));
    std::string text;
    if (rates && rates->GetLBText(rates->GetCurSel(), text) >= 0)
        SetDlgItemText(IDC_CQ_RATE, text);
}

void CChangeQualityDialog::OnMixCheck()
{
    // Stored on each click, so OnOKButton need not read the box; PerformAction passes it to the
    // conversion.
    m_bMix = IsDlgButtonChecked(IDC_CQ_MIX) ? 1 : 0;
}

// Returns the reason to turn the format down, or an empty string when it will do. It reads the
// m_nNew members, so they must be set before the call; typedRate comes separately because
// m_nNewSampleRate has been clamped.
std::string CChangeQualityDialog::Refusal(int64_t typedRate) const
{
    if (typedRate < LOWEST_RATE)
        return "Sorry, sample rates cannot go below 6000 Hz.";
    // Beyond it no probe is asked: without a sound card every rate passes,
    // and nothing is sized from a rate the editor would not play.
    if (typedRate > HIGHEST_RATE)
        return "Sorry, sample rates cannot go above 384000 Hz.";
    const int16_t output = deviceSettings ? deviceSettings->outputDevice : 0;
    const int16_t input = deviceSettings ? deviceSettings->inputDevice : 0;
    const std::string unsupported = "Sorry, sample rate of " + std::to_string(m_nNewSampleRate) +
                                    " Hz is not supported by the current ";
    if (!IsOutputFormatSupported(output, m_nNewSampleRate, m_nNewBits, m_nNewChannels))
        return unsupported + "output device.";
    if (!IsInputFormatSupported(input, m_nNewSampleRate, m_nNewBits, m_nNewChannels))
        return unsupported + "input device.";
    return "";
}

void CChangeQualityDialog::OnOKButton()
{
    m_nNewBits = IsDlgButtonChecked(IDC_CQ_16_BIT) ? 16 : 8;
    m_nNewChannels = IsDlgButtonChecked(IDC_CQ_STEREO) ? 2 : 1;
    const int64_t typed = LeadingNumber(GetDlgItemText(IDC_CQ_RATE));
    // Clamped to fit 32 bits: -5 becomes 0, and anything too high becomes HIGHEST_RATE + 1, still
    // out of range. Within the range it equals the typed rate.
    m_nNewSampleRate = int32_t(std::clamp<int64_t>(typed, 0, HIGHEST_RATE + 1));
    const std::string refusal = Refusal(typed);
    if (!refusal.empty()) {
        ShowMessageBox(refusal, BoxInformation);
        // The dialog closes after a refusal as well; this flag tells the caller not to convert.
        m_bPerform = 0;
    }
    CDialog::OnOK();
}

void CChangeQualityDialog::OnCancel()
{
    CDialog::OnOK();
    m_bPerform = 0;
}

int CChangeQualityDialog::PerformAction(OperationProgress* progress)
{
    if (!document)
        return RESULT_CANCELLED;
    const int converted = ConvertAudioFile(&document->workFile, document->tempB, m_nNewBits, m_nNewChannels,
                                           m_nNewSampleRate, 1, progress, m_bMix);
    if (converted != RESULT_OK)
        return converted;
    // Only a return of 1 counts as closed; otherwise even a finished conversion is reported as
    // failed.
    if (CloseMemMapFile(document->tempB, BOTH_FILES) != 1) {
        ShowMessageBox("CChangeQualityDialog: Failed to close write map to target file", BoxInformation);
        return RESULT_FAILED;
    }
    return RESULT_OK;
}
