/*
 * Tells which part of the screen windows may cover and fits rectangles into an area. A replacement
 * source, when one is set, answers instead of the primary screen, while the fitting is plain
 * arithmetic on whatever area the caller passes.
 */
#include "platform/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "platform/HookSlot.h"

namespace platform {

namespace {

HookSlot<WorkAreaSource>& Source()
{
    static HookSlot<WorkAreaSource> slot;
    return slot;
}

Rect ScreenWorkArea()
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    // QRect::right() is one less than left + width, so the exclusive edges are worked out from the
    // size: left 0 and width 1920 give right 1920.
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

// The start of a span of `length` placed at `start`, moved into [low, high).
int FitSpan(int start, int length, int low, int high)
{
    // The low edge wins if both cannot hold. Start 90 and length 30 in [0, 100) give min(90, 70) =
    // 70, which max leaves alone.
    return std::max(low, std::min(start, high - length));
}

} // namespace

Rect GetWorkArea()
{
    if (const WorkAreaSource source = Source().Get())
        return source();
    return ScreenWorkArea();
}

WorkAreaSource SetWorkAreaSource(WorkAreaSource source)
{
    return Source().Replace(std::move(source));
}

Rect FitRectToArea(const Rect& rect, const Rect& area)
{
    if (area.IsEmpty())
        return rect;
    const int width = std::min(rect.Width(), area.Width());
    const int height = std::min(rect.Height(), area.Height());
    const int left = FitSpan(rect.left, width, area.left, area.right);
    const int top = FitSpan(rect.top, height, area.top, area.bottom);
    return {left, top, left + width, top + height};
}

} // namespace platform
