#pragma once

#include <cstdint>

#include "platform/Dialog.h"

// The split threshold: whether to offer splitting a long file at open, and
// from how many minutes on (1 to 120). The two members are the live
// settings of the run: the settings file fills them at start and stores
// them at every write, and the import reads them. The spin changes the
// minutes at once, so Escape keeps a changed threshold; only OK reads the
// check box.
class CSplitSettingDlg : public platform::CDialog {
public:
    explicit CSplitSettingDlg(platform::CWnd* parent = nullptr);

    int m_bAskToSplit = 0;
    int16_t m_nMinutes = 3;

protected:
    int OnInitDialog() override;
    void OnOK() override;
    void OnVScroll(unsigned code, unsigned position, platform::CWnd* bar) override;

private:
    void ShowMinutes();
};
