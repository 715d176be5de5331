#pragma once

namespace platform {

class CWnd;

// The application's main window, as the application object names it to the
// layer: dialogs and boxes without a parent belong to it (or to the newest
// window shown over it). Null until named, and again once it goes.
void SetMainWindow(CWnd* window);
CWnd* GetMainWindow();

} // namespace platform
