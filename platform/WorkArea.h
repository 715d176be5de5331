#pragma once

#include <functional>

#include "platform/Geometry.h"

namespace platform {

// The part of the primary screen that windows may cover (the screen less
// its panels), in screen coordinates. Empty without a screen.
Rect GetWorkArea();

// Tests replace the work area (platform::ScopedHook); an empty function
// restores the screen's. Returns the source it replaces.
using WorkAreaSource = std::function<Rect()>;
WorkAreaSource SetWorkAreaSource(WorkAreaSource source);

// `rect` made no larger than `area` and moved the least it takes to lie
// inside it. An empty area changes nothing.
Rect FitRectToArea(const Rect& rect, const Rect& area);

} // namespace platform
