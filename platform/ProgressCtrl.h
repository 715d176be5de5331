#pragma once

#include "platform/Wnd.h"

namespace platform {

// A progress bar of a dialog: a position shown within a range.
class CProgressCtrl : public CWnd {
public:
    void SetRange(int lower, int upper);
    void SetPos(int position);
    // The position shown; 0 without a window.
    int GetPos() const;
};

} // namespace platform
