/*
 * Arranges the visible document windows of a QMdiArea and moves the activation between them. The
 * arranging calls take their windows from Restored and their space from Room, both built on
 * Stacked, which lists visible windows from back to front. That order decides who comes first, so
 * each method here walks, reverses or indexes the list to suit its own purpose. Nothing is kept
 * between calls; the area's own stacking is the only state.
 */
#include "platform/MdiArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSize>
#include <QStyle>

#include <algorithm>

namespace platform {

QList<QMdiSubWindow*> MdiArrangement::Stacked(const QMdiArea& area)
{
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::StackingOrder)) {
        if (window->isVisible())
            shown.append(window);
    }
    return shown;
}

QList<QMdiSubWindow*> MdiArrangement::Restored(const QMdiArea& area)
{
    QList<QMdiSubWindow*> arranged;
    for (QMdiSubWindow* window : Stacked(area)) {
        if (window->isMinimized())
            continue;
        // A maximized window is brought back to normal first, so the geometry set later applies to
        // its normal state.
        if (window->isMaximized())
            window->showNormal();
        arranged.append(window);
    }
    return arranged;
}

QSize MdiArrangement::Room(const QMdiArea& area)
{
    QSize room = area.viewport()->size();
    // Minimized windows lie along the bottom, where the arrangements leave
    // them in sight; one the user dragged up high is left out of the count.
    for (QMdiSubWindow* window : Stacked(area)) {
        if (window->isMinimized() && window->y() >= area.viewport()->height() / 2)
            room.setHeight(std::min(room.height(), window->y()));
    }
    return room;
}

int MdiArrangement::CascadeStep(const QMdiSubWindow& window)
{
    return window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
}

QPoint MdiArrangement::CascadeStart(const QMdiArea& area, QPoint wanted)
{
    const QSize room = area.viewport()->size();
    // Integer halves of the full viewport are the limits: in an 800 by 600 area (25, 300) stays,
    // while (25, 301) goes back to (0, 0).
    return wanted.x() > room.width() / 2 || wanted.y() > room.height() / 2 ? QPoint() : wanted;
}

void MdiArrangement::Cascade(QMdiArea& area)
{
    const QSize room = Room(area);
    QPoint at;
    bool first = true;
    for (QMdiSubWindow* window : Restored(area)) {
        if (!first)
            at = CascadeStart(area, at + QPoint(CascadeStep(*window), CascadeStep(*window)));
        first = false;
        // Neither difference goes negative: the start lies in the upper left half of the viewport,
        // and Room counts only minimized windows from half the height down.
        const QSize size = window->size().boundedTo(QSize(room.width() - at.x(), room.height() - at.y()));
        window->setGeometry(QRect(at, size));
        // Raising from back to front keeps the relative order and leaves the front window on top.
        window->raise();
    }
}

void MdiArrangement::Tile(QMdiArea& area, bool bands)
{
    QList<QMdiSubWindow*> windows = Restored(area);
    if (windows.isEmpty())
        return;
    // The list comes backmost first; reversed, the front window gets the first place.
    std::reverse(windows.begin(), windows.end());
    const QSize room = Room(area);
    const int length = bands ? room.height() : room.width();
    const int across = bands ? room.width() : room.height();
    // A band shows at least a little of its document below its title bar,
    // a column its title bar's buttons and a little of its title.
    const int least = (bands ? 2 : 5) * CascadeStep(*windows.front());
    const int count = int(windows.size());
    const int perLine = std::max(1, length / std::max(1, least));
    // Rounds up, so five windows at two per line make three lines. The divisions below then start
    // the lines at windows 0, 1 and 3, giving them one, two and two windows. No line is empty, so
    // inLine can be a divisor, and rounding leaves no gaps between neighbours.
    const int lines = (count + perLine - 1) / perLine;
    for (int line = 0; line < lines; ++line) {
        const int first = line * count / lines;
        const int inLine = (line + 1) * count / lines - first;
        const int from = line * across / lines;
        const int to = (line + 1) * across / lines;
        for (int i = 0; i < inLine; ++i) {
            const int start = i * length / inLine;
            const int end = (i + 1) * length / inLine;
            const QRect place = bands ? QRect(from, start, to - from, end - start)
                                      : QRect(start, from, end - start, to - from);
            windows[first + i]->setGeometry(place);
        }
    }
}

void MdiArrangement::ActivateNext(QMdiArea& area, bool previous)
{
    const QList<QMdiSubWindow*> stack = Stacked(area);
    QMdiSubWindow* active = area.activeSubWindow();
    const auto at = stack.indexOf(active);
    if (stack.size() < 2 || at < 0)
        return;
    if (previous) {
        // When the active window is itself the backmost, the one just above it is taken.
        area.setActiveSubWindow(stack.at(at == 0 ? 1 : 0));
        return;
    }
    // With A, B, C from back to front and C active, index (2 + 3 - 1) % 3 = 1 picks B. Lowering C
    // afterwards gives C, A, B, so repeated calls visit each window in turn.
    area.setActiveSubWindow(stack.at((at + stack.size() - 1) % stack.size()));
    active->lower();
}

} // namespace platform
