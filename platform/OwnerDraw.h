/*
 * Defines the plain data that passes between an owner-drawn item and the code that measures and
 * draws it. A measure request comes back with its size filled in; a draw request carries the
 * context, the cell, the state and the item's data. The ODS values are single bits, combined in
 * itemState.
 */
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace platform {

class CDC;

// Owner-drawn controls and menu entries: what their owner is asked to
// measure and to draw (WM_MEASUREITEM, WM_DRAWITEM).
inline constexpr unsigned ODT_MENU = 1;
inline constexpr unsigned ODT_BUTTON = 4;
inline constexpr unsigned ODA_DRAWENTIRE = 0x0001;
inline constexpr unsigned ODS_SELECTED = 0x0001;
inline constexpr unsigned ODS_GRAYED = 0x0002;
inline constexpr unsigned ODS_DISABLED = 0x0004;
inline constexpr unsigned ODS_CHECKED = 0x0008;
inline constexpr unsigned ODS_FOCUS = 0x0010;

struct MEASUREITEMSTRUCT {
    unsigned CtlType = 0;
    unsigned CtlID = 0;
    unsigned itemID = 0;
    // Width and height are the answer, written by the owner; left alone they mean a size of 0 by
    // 0.
    unsigned itemWidth = 0;
    unsigned itemHeight = 0;
    uintptr_t itemData = 0;
};

class CWnd;

struct DRAWITEMSTRUCT {
    // Starts as a button, so code that draws a menu entry has to set ODT_MENU itself.
    unsigned CtlType = ODT_BUTTON;
    unsigned CtlID = 0;
    unsigned itemID = 0;
    unsigned itemAction = ODA_DRAWENTIRE;
    unsigned itemState = 0;
    CWnd* hwndItem = nullptr;
    CDC* pDC = nullptr;
    Rect rcItem;
    uintptr_t itemData = 0;
};

} // namespace platform
