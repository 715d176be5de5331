#include "ChildFrm.h"

namespace {

constexpr int kShownWidth = 640;
constexpr int kShownHeight = 300;

} // namespace

void CChildFrame::OnShowWindow(bool show, unsigned status)
{
    platform::CMDIChildWnd::OnShowWindow(show, status);
    // A hide must stay a hide: only a window being shown takes the size.
    if (!show)
        return;
    const platform::Rect where = GetWindowRectInParent();
    MoveWindow({where.left, where.top, where.left + kShownWidth, where.top + kShownHeight});
}
