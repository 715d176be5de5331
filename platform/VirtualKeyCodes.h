/*
 * Plain integer constants in the Windows virtual-key numbering, for comparing with what
 * VirtualKeyOf returns.
 */
#pragma once

namespace platform {

// The class library's virtual-key codes, as accelerator tables and key
// handlers name keys. Letters and digits are their upper-case characters
// ('A' to 'Z', '0' to '9').
inline constexpr unsigned VK_BACK = 0x08;
inline constexpr unsigned VK_TAB = 0x09;
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_SHIFT = 0x10;
inline constexpr unsigned VK_CONTROL = 0x11;
// The Alt key.
inline constexpr unsigned VK_MENU = 0x12;
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_SPACE = 0x20;
inline constexpr unsigned VK_PRIOR = 0x21;
inline constexpr unsigned VK_NEXT = 0x22;
inline constexpr unsigned VK_END = 0x23;
inline constexpr unsigned VK_HOME = 0x24;
inline constexpr unsigned VK_LEFT = 0x25;
inline constexpr unsigned VK_UP = 0x26;
inline constexpr unsigned VK_RIGHT = 0x27;
inline constexpr unsigned VK_DOWN = 0x28;
inline constexpr unsigned VK_INSERT = 0x2D;
inline constexpr unsigned VK_DELETE = 0x2E;
// The keypad digits run on from here: digit n is VK_NUMPAD0 + n, so 9 is 0x69, just below
// VK_MULTIPLY.
inline constexpr unsigned VK_NUMPAD0 = 0x60;
inline constexpr unsigned VK_MULTIPLY = 0x6A;
inline constexpr unsigned VK_ADD = 0x6B;
inline constexpr unsigned VK_SUBTRACT = 0x6D;
inline constexpr unsigned VK_DECIMAL = 0x6E;
inline constexpr unsigned VK_DIVIDE = 0x6F;
// Function keys are consecutive, Fn being VK_F1 + n - 1: F24 is 0x87.
inline constexpr unsigned VK_F1 = 0x70;
inline constexpr unsigned VK_F4 = 0x73;
inline constexpr unsigned VK_F6 = 0x75;
// The main keyboard's plus and minus; the keypad's arrive as VK_ADD and VK_SUBTRACT, so a handler
// for both must test both.
inline constexpr unsigned VK_OEM_PLUS = 0xBB;
inline constexpr unsigned VK_OEM_MINUS = 0xBD;

} // namespace platform
