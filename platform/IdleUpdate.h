#pragma once

namespace platform {

// The idle pass of the event loop: once the loop has handled the user's
// input (keys, mouse, focus, timers), the main window's toolbars run their
// update handlers. While the main window is disabled (a modal dialog or a
// long operation is up) the pass leaves them as they are.
//
// Installed with the first frame; later calls do nothing.
void InstallIdleUpdate();
// The pass itself, now.
void RunIdleUpdate();

} // namespace platform
