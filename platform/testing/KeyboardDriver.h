#pragma once

#include "platform/AcceleratorTemplate.h"

namespace platform {
class CWnd;
}

namespace platform::testing {

// Presses and releases a key at a window as the user does: the key events
// reach the window's focused widget (or the window itself) through Qt, so
// accelerators and key handlers see them as they see a real key. While a
// menu is open the keys go to the menu.
// `modifiers` are the accelerator flags FSHIFT, FCONTROL and FALT.
void PressKey(CWnd& window, unsigned virtualKey, unsigned char modifiers = 0);

} // namespace platform::testing
