#pragma once

#include "platform/Geometry.h"

namespace platform {

class CWnd;

// Show commands, numbered as the system numbers them.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// Placement flag: a minimized window comes back maximized.
inline constexpr unsigned WPF_RESTORETOMAXIMIZED = 2;

// Where a top-level window is and how it shows: its rectangle when neither
// minimized nor maximized, in screen coordinates.
struct WindowPlacement {
    unsigned flags = 0;
    unsigned showCmd = SW_SHOWNORMAL;
    Point minPosition;
    Point maxPosition;
    Rect normalPosition;
};

// Shows, hides, minimizes, maximizes or restores the window as `showCommand` says.
void ShowWindowCommand(CWnd& window, int showCommand);
bool GetWindowPlacement(const CWnd& window, WindowPlacement* placement);
bool SetWindowPlacement(CWnd& window, const WindowPlacement& placement);

} // namespace platform
