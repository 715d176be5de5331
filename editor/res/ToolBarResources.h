#pragma once

#include "platform/ToolBarTemplate.h"

inline constexpr int IDR_LOWER_TOOLBAR = 251;

// Places in the toolbars that hold no button: gaps, the three time fields
// and the position slider.
inline constexpr unsigned ID_TOOLBAR_GAP = 32869;
inline constexpr unsigned IDC_START_TIME = 42893;
inline constexpr unsigned IDC_GAP_AFTER_START = 42868;
inline constexpr unsigned IDC_END_TIME = 42896;
inline constexpr unsigned IDC_GAP_AFTER_END = 42895;
inline constexpr unsigned IDC_LENGTH_TIME = 42870;
inline constexpr unsigned IDC_GAP_AFTER_LENGTH = 42872;
inline constexpr unsigned IDC_PROJECT_SLIDER = 42871;

// The toolbars by id: the upper one (IDR_MAINFRAME, 70 x 36 buttons) and
// the lower one (IDR_LOWER_TOOLBAR, 55 x 33). An unknown id gives an empty
// toolbar (id 0).
const platform::ToolBarTemplate& LoadToolBarResource(int id);
