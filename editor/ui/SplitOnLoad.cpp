/*
 * Keeps the part count and the length of one part in step on screen. A spin click changes
 * m_nParts, and ShowParts then writes the count and works out the length again from the data size
 * and format.
 */
#include "SplitOnLoad.h"

#include <algorithm>
#include <string>

#include "DialogResources.h"
#include "Generic.h"
#include "Resource.h"
#include "SpinClick.h"
#include "platform/WindowMessages.h"

namespace {

constexpr int16_t kFewestParts = 2;
constexpr int16_t kMostParts = 10;

} // namespace

CSplitOnLoad::CSplitOnLoad() : CDialog(LoadDialogResource(IDD_SPLIT_ON_LOAD))
{
    MapCommand(IDC_SPLIT_INTO, [this] { m_bSplit = 1; });
    MapCommand(IDC_DONT_SPLIT, [this] { m_bSplit = 0; });
}

int CSplitOnLoad::OnInitDialog()
{
    const int result = CDialog::OnInitDialog();
    // Has to come before ShowParts, because ShowPartLength divides by the count.
    m_nParts = std::clamp(m_nParts, kFewestParts, kMostParts);
    m_bSplit = 0;
    // A "don't ask" kept from an earlier question would end the asking
    // again without the box showing it.
    m_bDontAsk = 0;
    CheckDlgButton(IDC_DONT_SPLIT, 1);
    ShowParts();
    return result;
}

void CSplitOnLoad::ShowParts()
{
    SetDlgItemText(IDC_SPLIT_PARTS, std::to_string(m_nParts));
    ShowPartLength();
}

void CSplitOnLoad::ShowPartLength()
{
    // Two channels of 16 bits at 44100 Hz give 2 x (16 x 44100 / 8) = 176400. Negative format
    // values count as 0 rather than turning into huge unsigned ones.
    const uint32_t bytesPerSecond =
        uint32_t(std::max<int16_t>(m_nChannels, 0)) * (uint32_t(std::max<int16_t>(m_nBits, 0)) *
                                                       uint32_t(std::max<int32_t>(m_nSampleRate, 0)) / 8);
    char length[64] = "";
    FormatTimeText(m_nDataSize / uint32_t(m_nParts), bytesPerSecond, length);
    SetDlgItemText(IDC_SPLIT_PART_LENGTH, length);
}

void CSplitOnLoad::OnVScroll(unsigned code, unsigned position, platform::CWnd* bar)
{
    // Scroll messages from other controls, or with another code, leave the count alone.
    if (code != platform::SB_THUMBPOSITION || bar != GetDlgItem(IDC_SPLIT_PARTS_SPIN))
        return;
    m_nParts = SpinClick(m_nParts, position, bar, kFewestParts, kMostParts);
    ShowParts();
}

void CSplitOnLoad::OnOK()
{
    m_bDontAsk = IsDlgButtonChecked(IDC_SPLIT_DONT_ASK) ? 1 : 0;
    EndDialog(platform::IDOK);
}
