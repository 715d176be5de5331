#pragma once

#include "platform/Bitmap.h"
#include "platform/Wnd.h"

namespace platform::testing {

// Paints the window as the screen would show it, edge included, into
// `out`. False when the window does not exist.
bool CaptureWindow(CWnd& window, CBitmap* out);

} // namespace platform::testing
