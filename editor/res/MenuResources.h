#pragma once

#include "platform/MenuTemplate.h"

inline constexpr int IDR_VIEW_CONTEXT = 2316;

// The program's menus by id: the main window's menu bar (IDR_MAINFRAME) and
// the view's context menu (IDR_VIEW_CONTEXT). An unknown id gives an empty
// menu (id 0).
const platform::MenuTemplate& LoadMenuResource(int id);
