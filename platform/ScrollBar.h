#pragma once

#include "platform/Wnd.h"

namespace platform {

// A scroll bar control. Its parent hears WM_HSCROLL or WM_VSCROLL for each
// line, page and thumb step; as with the system's bar, a line or page step
// leaves the thumb where it is until the handler sets the new position.
class CScrollBar : public CWnd {
public:
    void SetScrollRange(int minimum, int maximum, bool redraw = true);
    int SetScrollPos(int position, bool redraw = true); // the position before
    int GetScrollPos() const;
};

} // namespace platform
