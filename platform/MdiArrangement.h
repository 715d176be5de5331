#pragma once

#include <QList>
#include <QPoint>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;

namespace platform {

// The class library's arrangements of the document windows in the main
// frame's client area. Each restores a maximized window first and leaves
// hidden and minimized windows where they are, placing the others in the
// room above the minimized ones along the bottom.
class MdiArrangement {
public:
    // Each window keeps its size, as far as the area has room for it, one
    // title bar right of and below the one behind it; the active window
    // ends in front.
    static void Cascade(QMdiArea& area);
    // Bands one above another, the full width of the area (`bands`), or
    // columns side by side, its full height; the active window first.
    // Once the area has no room for a band that shows more than its title
    // bar (a column wider than its title bar's buttons), the bands go into
    // several columns (the columns into several rows).
    static void Tile(QMdiArea& area, bool bands);
    // Activates the window behind the active one, which goes to the back;
    // `previous` brings the backmost window to the front instead.
    static void ActivateNext(QMdiArea& area, bool previous);

    // The step between two cascaded windows: one title bar.
    static int CascadeStep(const QMdiSubWindow& window);
    // Where a window cascaded to `wanted` starts: there, or at the top left
    // of the area when it would start in the lower or right half.
    static QPoint CascadeStart(const QMdiArea& area, QPoint wanted);

private:
    // The shown, unminimized windows, backmost first.
    static QList<QMdiSubWindow*> Stacked(const QMdiArea& area);
    static QList<QMdiSubWindow*> Restored(const QMdiArea& area);
    static QSize Room(const QMdiArea& area);
};

} // namespace platform
