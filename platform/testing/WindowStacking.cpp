/*
 * Checks how an owned window sits relative to its owner and answers with a gtest result that names
 * the first condition to fail. StandsOver adds activation and centring to the ownership test in
 * KeptAbove.
 */
#include "platform/testing/WindowStacking.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace platform::testing {

::testing::AssertionResult StandsOver(const QWidget* window, const QWidget* owner)
{
    if (!window || !owner)
        return ::testing::AssertionFailure() << "no window";
    if (QApplication::activeWindow() != window)
        return ::testing::AssertionFailure() << "another window is active";
    if (!KeptAbove(window, owner))
        return ::testing::AssertionFailure() << "not kept above its owner";
    const QPoint shift = window->frameGeometry().center() - owner->frameGeometry().center();
    // Whole-pixel middles cannot always coincide when the two sizes differ by an odd number, so a
    // shift of 1 passes on either axis and 2 fails.
    if (std::abs(shift.x()) > 1 || std::abs(shift.y()) > 1)
        return ::testing::AssertionFailure() << "off the owner's middle by " << shift.x() << ", " << shift.y();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult KeptAbove(const QWidget* window, const QWidget* owner)
{
    if (!window || !owner)
        return ::testing::AssertionFailure() << "no window";
    // A widget has no window handle until its native window exists, so one that was never created
    // fails here before its transient parent is read.
    if (!window->windowHandle() || window->windowHandle()->transientParent() != owner->windowHandle())
        return ::testing::AssertionFailure() << "not kept above its owner";
    return ::testing::AssertionSuccess();
}

} // namespace platform::testing
