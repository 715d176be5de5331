#pragma once

namespace platform {

class CWnd;

// The application's main window, as the application object names it to the
// layer: modal dialogs without a parent disable it while they are up and
// centre on it. Null until named, and again once it goes.
void SetMainWindow(CWnd* window);
CWnd* GetMainWindow();

} // namespace platform
