#pragma once

#include "platform/Dialog.h"

// A panel of the main frame that floats at the main window's right edge
// with no owner, so the main window's dialogs leave it usable: it takes its
// place when it shows, keeps it while the window manager settles the
// windows, and Escape closes it as its close box does.
class CFloatingPanel : public platform::CDialog {
public:
    explicit CFloatingPanel(const platform::DialogTemplate& dialogTemplate);

protected:
    void OnShowWindow(bool show, unsigned status) override;
    // The window manager framing the panel moves it: its place is settled then.
    void OnMove(int x, int y) override;
    void OnCancel() override;
};
