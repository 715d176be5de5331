#include "PanelPlacement.h"

namespace {

constexpr int kRightGap = 5;
constexpr int kToolBarGap = 3;

bool Inside(const platform::Rect& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

} // namespace

platform::Rect PanelPlacement(const platform::Rect& main, const platform::Rect& upperToolBar, platform::Size panel,
                              const platform::Rect* other)
{
    const int x = main.right - panel.cx - kRightGap;
    const int y = upperToolBar.bottom + kToolBarGap;
    // The corners as the frame measures them: the right ones at the main
    // window's edge less the gap.
    const int right = main.right - kRightGap;
    const int bottom = y + panel.cy;
    if (other
        && (Inside(*other, x, y) || Inside(*other, right, bottom) || Inside(*other, right, y)
            || Inside(*other, x, bottom)))
        return {other->left, other->bottom, other->right, other->bottom + panel.cy};
    return {x, y, x + panel.cx, y + panel.cy};
}
