#pragma once

#include "platform/MDIChildWnd.h"

// A document window: one view of one document inside the main frame.
class CChildFrame : public platform::CMDIChildWnd {
protected:
    // Every document window shows at 640 x 300, where it stands.
    void OnShowWindow(bool show, unsigned status) override;
};
