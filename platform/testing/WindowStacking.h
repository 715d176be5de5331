#pragma once

#include <gtest/gtest.h>

class QWidget;

namespace platform::testing {

// Whether `window` stands over `owner` as an owned window must: it is the
// active window, the window system is told to keep it above `owner`, and
// its middle is the middle of `owner` (within a pixel of rounding). The
// offscreen platform stacks nothing, so the window system's instruction is
// what can be seen of "above".
::testing::AssertionResult StandsOver(const QWidget* window, const QWidget* owner);

// Whether the window system is told to keep `window` above `owner`, as a
// panel of no owner is kept above the main window.
::testing::AssertionResult KeptAbove(const QWidget* window, const QWidget* owner);

} // namespace platform::testing
