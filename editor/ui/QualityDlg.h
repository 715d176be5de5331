#pragma once

#include "FloatingPanel.h"

// The Audio Quality panel of the main frame: the current document's sample
// rate and resolution, which the application writes into its two fields. It
// floats at the main window's right edge with no owner, so the main
// window's dialogs leave it usable.
class CQualityDlg : public CFloatingPanel {
public:
    CQualityDlg();

    bool Create();

protected:
    int OnInitDialog() override;
    void OnClose() override;
};
