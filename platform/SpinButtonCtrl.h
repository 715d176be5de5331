#pragma once

#include "platform/Wnd.h"

namespace platform {

// An up-down control: two arrows. Each click moves the position one step,
// the up arrow toward the upper end of the range, and the parent hears
// WM_VSCROLL with SB_THUMBPOSITION and the new position. The range starts
// as the system's, lower 100 and upper 0, so that the up arrow lowers the
// number and stops at 0.
class CSpinButtonCtrl : public CWnd {
public:
    void SetRange(int lower, int upper);
    int SetPos(int position); // the position before
    int GetPos() const;
};

} // namespace platform
