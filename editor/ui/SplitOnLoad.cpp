#include "SplitOnLoad.h"

#include <string>

#include "DialogResources.h"
#include "Generic.h"
#include "Resource.h"
#include "platform/SpinButtonCtrl.h"

namespace {

constexpr int kFewestParts = 2;
constexpr int kMostParts = 10;

} // namespace

CSplitOnLoad::CSplitOnLoad() : CDialog(LoadDialogResource(IDD_SPLIT_ON_LOAD)) {}

int CSplitOnLoad::OnInitDialog()
{
    const int result = CDialog::OnInitDialog();
    if (m_nParts < kFewestParts || m_nParts > kMostParts)
        m_nParts = kFewestParts;
    // The question comes because the file is long: splitting is offered first.
    CheckDlgButton(IDC_SPLIT_INTO, 1);
    CheckDlgButton(IDC_SPLIT_DONT_ASK, m_bDontAsk);
    if (auto* spin = dynamic_cast<platform::CSpinButtonCtrl*>(GetDlgItem(IDC_SPLIT_PARTS_SPIN))) {
        spin->SetRange(kFewestParts, kMostParts);
        spin->SetPos(m_nParts);
    }
    ShowParts();
    return result;
}

void CSplitOnLoad::ShowParts()
{
    SetDlgItemText(IDC_SPLIT_PARTS, std::to_string(m_nParts));
    const uint32_t bytesPerSecond = uint32_t(m_nBits / 8) * uint32_t(m_nChannels) * uint32_t(m_nSampleRate);
    char length[64] = "";
    if (bytesPerSecond > 0)
        FormatTimeText(m_nDataSize / uint32_t(m_nParts), bytesPerSecond, length);
    SetDlgItemText(IDC_SPLIT_PART_LENGTH, length);
}

void CSplitOnLoad::OnVScroll(unsigned, unsigned, platform::CWnd* bar)
{
    auto* spin = dynamic_cast<platform::CSpinButtonCtrl*>(bar);
    if (!spin)
        return;
    const int parts = spin->GetPos();
    if (parts >= kFewestParts && parts <= kMostParts)
        m_nParts = int16_t(parts);
    ShowParts();
}

void CSplitOnLoad::StoreControls()
{
    m_bSplit = IsDlgButtonChecked(IDC_SPLIT_INTO) ? 1 : 0;
    m_bDontAsk = IsDlgButtonChecked(IDC_SPLIT_DONT_ASK) ? 1 : 0;
}

void CSplitOnLoad::OnOK()
{
    StoreControls();
    EndDialog(platform::IDOK);
}

// Closing the box answers as OK would: the import goes on either way.
void CSplitOnLoad::OnCancel()
{
    StoreControls();
    EndDialog(platform::IDCANCEL);
}
