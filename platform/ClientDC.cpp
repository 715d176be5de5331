/*
 * Lets code draw on a window at a moment when Qt allows no painting. Inside the window's paint it
 * borrows the active painter; otherwise it records into a QPicture, which the destructor queues on
 * the window's link and has painted by a repaint.
 */
#include "platform/ClientDC.h"

#include <QPainter>
#include <QPicture>
#include <QPointer>

#include "platform/LayerWidget.h"
#include "platform/WndLink.h"

namespace platform {

struct CClientDC::Recording {
    QPointer<QWidget> window;
    CWnd* owner = nullptr;
    QPicture picture;
    // Declared after the picture, so it is destroyed first, while its paint device still exists.
    QPainter painter;
};

CClientDC::CClientDC(CWnd* window)
{
    if (!window || !window->HasWindow())
        return;
    if (window->link->painter) {
        Borrow(window->link->painter);
        return;
    }
    if (!window->IsWindowVisible())
        return;
    recording = std::make_unique<Recording>();
    recording->window = window->GetSafeHwnd();
    recording->owner = window;
    recording->painter.begin(&recording->picture);
    Borrow(&recording->painter);
}

CClientDC::~CClientDC()
{
    if (!recording)
        return;
    // The context lets go of the painter before it ends, and the picture is complete only after
    // end.
    Borrow(nullptr);
    recording->painter.end();
    QWidget* window = recording->window;
    // The window may have been destroyed while the context lived, which clears the QPointer, or it
    // may no longer belong to this owner.
    if (!window || CWnd::FromHandle(window) != recording->owner)
        return;
    const Rect client = recording->owner->GetClientRect();
    const QRect area = recording->picture.boundingRect().intersected(QRect(0, 0, client.Width(), client.Height()));
    if (area.isEmpty())
        return;
    auto& drawings = recording->owner->link->screenDrawings;
    drawings.push_back({recording->picture, area});
    const auto* own = dynamic_cast<const LayerWidget*>(window);
    const int edge = own ? own->EdgeWidth() : 0;
    // The drawing is in client coordinates, so the area shifts by the edge width: with an edge of
    // 2, a corner at (0, 0) repaints from (2, 2). repaint paints at once where update would wait,
    // and the queue is emptied right after.
    window->repaint(area.translated(edge, edge));
    // A window that could not paint now shows it all at its next paint.
    drawings.clear();
}

} // namespace platform
