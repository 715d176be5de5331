#pragma once

#include "platform/VirtualKeyCodes.h"

#include <cstdint>

namespace platform {

// The messages a window's WindowProc receives, with the class library's
// codes and argument packing, so handlers read as the editor's design has them.
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

constexpr unsigned LOWORD(uintptr_t value) { return unsigned(value & 0xFFFF); }
constexpr unsigned HIWORD(uintptr_t value) { return unsigned((value >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high) { return WPARAM((low & 0xFFFF) | ((high & 0xFFFF) << 16)); }
// Points travel as two signed 16-bit halves, as the system packs them.
constexpr LPARAM MAKELPARAM(int low, int high)
{
    return LPARAM(uint32_t(uint16_t(low)) | (uint32_t(uint16_t(high)) << 16));
}
constexpr int GET_X_LPARAM(LPARAM value) { return int16_t(uint16_t(value & 0xFFFF)); }
constexpr int GET_Y_LPARAM(LPARAM value) { return int16_t(uint16_t((value >> 16) & 0xFFFF)); }

inline constexpr unsigned WM_MOVE = 0x0003;
inline constexpr unsigned WM_SIZE = 0x0005;
inline constexpr unsigned WM_SETFOCUS = 0x0007;
inline constexpr unsigned WM_KILLFOCUS = 0x0008;
inline constexpr unsigned WM_PAINT = 0x000F;
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_ERASEBKGND = 0x0014;
inline constexpr unsigned WM_SHOWWINDOW = 0x0018;
inline constexpr unsigned WM_DRAWITEM = 0x002B;
inline constexpr unsigned WM_CONTEXTMENU = 0x007B;
inline constexpr unsigned WM_KEYDOWN = 0x0100;
inline constexpr unsigned WM_KEYUP = 0x0101;
inline constexpr unsigned WM_CHAR = 0x0102;
inline constexpr unsigned WM_COMMAND = 0x0111;
inline constexpr unsigned WM_TIMER = 0x0113;
inline constexpr unsigned WM_HSCROLL = 0x0114;
inline constexpr unsigned WM_VSCROLL = 0x0115;
inline constexpr unsigned WM_MOUSEMOVE = 0x0200;
inline constexpr unsigned WM_LBUTTONDOWN = 0x0201;
inline constexpr unsigned WM_LBUTTONUP = 0x0202;
inline constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
inline constexpr unsigned WM_RBUTTONDOWN = 0x0204;
inline constexpr unsigned WM_RBUTTONUP = 0x0205;
inline constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;
inline constexpr unsigned WM_MOUSEWHEEL = 0x020A;
inline constexpr unsigned WM_SIZING = 0x0214;
inline constexpr unsigned WM_CAPTURECHANGED = 0x0215;

// Mouse flags: the buttons and keys held.
inline constexpr unsigned MK_LBUTTON = 0x01;
inline constexpr unsigned MK_RBUTTON = 0x02;
inline constexpr unsigned MK_SHIFT = 0x04;
inline constexpr unsigned MK_CONTROL = 0x08;
inline constexpr unsigned MK_MBUTTON = 0x10;
inline constexpr int WHEEL_DELTA = 120;

// The edge of a window being dragged (WM_SIZING).
inline constexpr unsigned WMSZ_LEFT = 1;
inline constexpr unsigned WMSZ_RIGHT = 2;
inline constexpr unsigned WMSZ_TOP = 3;
inline constexpr unsigned WMSZ_BOTTOM = 6;
inline constexpr unsigned WMSZ_BOTTOMRIGHT = 8;

// Key flags of WM_KEYDOWN: the key was already down (auto-repeat).
inline constexpr unsigned KF_REPEAT_BIT = 0x4000;

inline constexpr unsigned SIZE_RESTORED = 0;
inline constexpr unsigned SIZE_MINIMIZED = 1;
inline constexpr unsigned SIZE_MAXIMIZED = 2;

// A window's own scroll bars.
inline constexpr int SB_HORZ = 0;

// Scroll codes of WM_HSCROLL and WM_VSCROLL; trackbars send the same values.
inline constexpr unsigned SB_LINEUP = 0;
inline constexpr unsigned SB_LINELEFT = 0;
inline constexpr unsigned SB_LINEDOWN = 1;
inline constexpr unsigned SB_LINERIGHT = 1;
inline constexpr unsigned SB_PAGEUP = 2;
inline constexpr unsigned SB_PAGELEFT = 2;
inline constexpr unsigned SB_PAGEDOWN = 3;
inline constexpr unsigned SB_PAGERIGHT = 3;
inline constexpr unsigned SB_THUMBPOSITION = 4;
inline constexpr unsigned SB_THUMBTRACK = 5;
inline constexpr unsigned SB_TOP = 6;
inline constexpr unsigned SB_LEFT = 6;
inline constexpr unsigned SB_BOTTOM = 7;
inline constexpr unsigned SB_RIGHT = 7;
inline constexpr unsigned SB_ENDSCROLL = 8;
inline constexpr unsigned TB_LINEUP = 0;
inline constexpr unsigned TB_LINEDOWN = 1;
inline constexpr unsigned TB_PAGEUP = 2;
inline constexpr unsigned TB_PAGEDOWN = 3;
inline constexpr unsigned TB_THUMBPOSITION = 4;
inline constexpr unsigned TB_THUMBTRACK = 5;
inline constexpr unsigned TB_TOP = 6;
inline constexpr unsigned TB_BOTTOM = 7;
inline constexpr unsigned TB_ENDTRACK = 8;

// Notification codes that controls send their parent with WM_COMMAND.
inline constexpr int BN_CLICKED = 0;
inline constexpr int BN_DOUBLECLICKED = 5;
inline constexpr int EN_SETFOCUS = 0x0100;
inline constexpr int EN_KILLFOCUS = 0x0200;
inline constexpr int EN_CHANGE = 0x0300;
inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;
inline constexpr int LBN_SETFOCUS = 4;
inline constexpr int LBN_KILLFOCUS = 5;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_DBLCLK = 2;
inline constexpr int CBN_SETFOCUS = 3;
inline constexpr int CBN_KILLFOCUS = 4;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int CBN_DROPDOWN = 7;
inline constexpr int CBN_CLOSEUP = 8;

// The answers list boxes and combo boxes give for "none" and for a failure.
inline constexpr int LB_ERR = -1;
inline constexpr int CB_ERR = -1;

} // namespace platform
