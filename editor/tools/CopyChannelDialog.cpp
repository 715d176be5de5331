/*
 * Lets the user choose which channel overwrites the other, and passes the choice on in two forms:
 * both flags to the effect parameters, and a single source channel index to the sample tool. The
 * click handlers set the flags as opposites, so a click leaves exactly one direction on.
 */
#include "CopyChannelDialog.h"

#include "FXResource.h"
#include "Resource.h"

CCopyChannelDialog::CCopyChannelDialog() : CSampleToolDialog(IDD_COPY_CHANNEL, COPY_CHANNEL_TOOL)
{
    MapControl(platform::BN_CLICKED, IDC_COPY_LEFT_TO_RIGHT, [this] { OnLeftToRight(); });
    MapControl(platform::BN_CLICKED, IDC_COPY_RIGHT_TO_LEFT, [this] { OnRightToLeft(); });
}

int CCopyChannelDialog::OnInitDialog()
{
    CFXDialog::OnInitDialog();
    if (GetDlgItem(IDC_COPY_LEFT_TO_RIGHT) && GetDlgItem(IDC_COPY_RIGHT_TO_LEFT)) {
        CheckDlgButton(IDC_COPY_LEFT_TO_RIGHT, m_bLeftToRight ? 1 : 0);
        CheckDlgButton(IDC_COPY_RIGHT_TO_LEFT, m_bRightToLeft ? 1 : 0);
    }
    return 1;
}

int CCopyChannelDialog::FillParameters(FXParameters* parameters)
{
    const int result = CFXDialog::FillParameters(parameters);
    if (parameters) {
        parameters->copyLeftToRight = m_bLeftToRight;
        parameters->copyRightToLeft = m_bRightToLeft;
    }
    return result;
}

void CCopyChannelDialog::OnLeftToRight()
{
    m_bLeftToRight = 1;
    m_bRightToLeft = 0;
}

void CCopyChannelDialog::OnRightToLeft()
{
    m_bLeftToRight = 0;
    m_bRightToLeft = 1;
}

void CCopyChannelDialog::FillToolParameters(SampleToolParameters& parameters) const
{
    // Only the left-to-right flag counts here: 1 gives source channel 0, and 0 gives channel 1.
    parameters.copyFrom = m_bLeftToRight ? 0 : 1;
}
