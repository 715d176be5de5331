#pragma once

#include "platform/Wnd.h"

namespace platform {

// Styles of a trackbar made in code.
inline constexpr unsigned TBS_HORZ = 0x0000;
inline constexpr unsigned TBS_VERT = 0x0002;
inline constexpr unsigned TBS_BOTH = 0x0008;
inline constexpr unsigned TBS_NOTICKS = 0x0010;

// A trackbar. It moves itself on each step, then its parent hears
// WM_HSCROLL (WM_VSCROLL when vertical) with the TB_ code and, for thumb
// codes, the position; GetPos already answers the new position.
class CSliderCtrl : public CWnd {
public:
    // A child trackbar made in code; `style` takes the window and TBS_ styles.
    bool Create(unsigned style, const Rect& rect, CWnd* parent, unsigned id);

    void SetRange(int minimum, int maximum, bool redraw = false);
    void SetPos(int position);
    int GetPos() const;
    int SetPageSize(int size); // the size before
};

} // namespace platform
