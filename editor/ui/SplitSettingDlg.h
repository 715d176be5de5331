#pragma once

#include <cstdint>

#include "platform/Dialog.h"

// The split threshold: whether to offer splitting a long file at open, and
// from how many minutes on. The two members are the live settings of the run.
class CSplitSettingDlg : public platform::CDialog {
public:
    explicit CSplitSettingDlg(platform::CWnd* parent = nullptr);

    int m_bAskToSplit = 0;
    int16_t m_nMinutes = 3;

protected:
    int OnInitDialog() override;
    void OnOK() override;

private:
    void ShowMinutes();
};
