#pragma once

namespace platform {

class CWnd;

// Tests of the real program look at its main window as the screen shows it:
// when WENDMOOR_WINDOW_PICTURE names a file, the window's picture is written
// there (PNG) as the session ends, before anything closes. Without the
// setting nothing happens.
void SaveWindowPictureIfAsked(CWnd* window);

} // namespace platform
