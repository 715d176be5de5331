/*
 * Turns a reported spin position into a single bounded step.
 */
#include "SpinClick.h"

#include <algorithm>

#include "platform/SpinButtonCtrl.h"

int16_t SpinClick(int16_t value, unsigned position, platform::CWnd* spin, int16_t lowest, int16_t highest)
{
    if (auto* arrows = dynamic_cast<platform::CSpinButtonCtrl*>(spin))
        arrows->SetPos(0);
    // Computed as int, so 32767 + 1 is clamped instead of wrapping.
    const int stepped = position == 0 ? value + 1 : value - 1;
    return int16_t(std::clamp(stepped, int(lowest), int(highest)));
}
