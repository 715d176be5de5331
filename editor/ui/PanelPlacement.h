#pragma once

#include "platform/Geometry.h"

// Where a floating panel of the main frame goes when it shows: at the main
// window's right edge just under the upper toolbar; when that spot overlaps
// the other panel, directly under that panel and as wide as it. Screen
// coordinates; `other` is null when the other panel is closed.
platform::Rect PanelPlacement(const platform::Rect& main, const platform::Rect& upperToolBar, platform::Size panel,
                              const platform::Rect* other);
