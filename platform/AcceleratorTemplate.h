#pragma once

#include <vector>

namespace platform {

// Modifier flags of an accelerator; keys are always virtual keys
// (platform/VirtualKeyCodes.h), so FVIRTKEY may be given or left out.
inline constexpr unsigned char FVIRTKEY = 0x01;
inline constexpr unsigned char FSHIFT = 0x04;
inline constexpr unsigned char FCONTROL = 0x08;
inline constexpr unsigned char FALT = 0x10;

// One key of an accelerator table: the modifiers must match exactly, so
// Ctrl+C and Ctrl+Shift+C are two entries.
struct ACCEL {
    unsigned char fVirt = 0;
    unsigned key = 0;
    unsigned cmd = 0;
};

// An accelerator resource.
struct AcceleratorTemplate {
    int id = 0;
    std::vector<ACCEL> entries;
};

} // namespace platform
