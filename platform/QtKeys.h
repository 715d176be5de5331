#pragma once

class QKeyEvent;

namespace platform {

// The virtual key (platform/VirtualKeyCodes.h) of a key event, 0 for a key
// that has none. The plus and minus of the numeric keypad are VK_ADD and
// VK_SUBTRACT, apart from the main keyboard's.
unsigned VirtualKeyOf(const QKeyEvent& event);
// The other way, for the test drivers: Qt's key, and whether it is the
// keypad's; 0 for a virtual key Qt has no key for.
int QtKeyOf(unsigned virtualKey, bool& keypad);

} // namespace platform
