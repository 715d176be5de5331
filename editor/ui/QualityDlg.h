#pragma once

#include "platform/Dialog.h"

// The Audio Quality panel of the main frame: the current document's sample
// rate and resolution, which the application writes into its two fields. It
// floats at the main window's right edge with no owner, so the main
// window's dialogs leave it usable.
class CQualityDlg : public platform::CDialog {
public:
    CQualityDlg();

    bool Create();

protected:
    int OnInitDialog() override;
    void OnShowWindow(bool show, unsigned status) override;
    void OnClose() override;
    // Escape closes the panel as its close box does.
    void OnCancel() override;
};
