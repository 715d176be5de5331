#pragma once

namespace platform {
class CWnd;
}

// The main window's placement in the profile: section "Settings", value
// "MainWndPos", ten numbers (flags, show command, minimized and maximized
// positions, normal rectangle).

// Shows the main window: at the stored placement when a valid one is
// stored, with `showCommand` replacing its show command unless that is
// SW_SHOWNORMAL or SW_SHOW; else plainly with `showCommand`.
void RestoreMainWindowPlacement(int showCommand);

// Stores the window's placement; nothing when it cannot be read.
void SaveMainWindowPlacement(const platform::CWnd& window);
