#pragma once

#include <cstdint>

namespace platform {
class CWnd;
}

// One click on the arrows of a spin left at the system's range and set back
// to position 0 after every click: the up arrow reports 0, the down arrow
// any other position. Gives `value` one up or down, kept within
// [lowest, highest], and sets the spin back to 0 for the next click.
int16_t SpinClick(int16_t value, unsigned position, platform::CWnd* spin, int16_t lowest, int16_t highest);
