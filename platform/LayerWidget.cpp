#include "platform/LayerWidget.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimerEvent>

#include "platform/DeviceContext.h"
#include "platform/DispatchScope.h"
#include "platform/WindowEvents.h"
#include "platform/WndLink.h"

namespace platform {

namespace {

// The sunken edge: shadow above and left, highlight below and right.
const QColor kEdgeShadow(160, 160, 160);
const QColor kEdgeHighlight(255, 255, 255);

} // namespace

LayerWidget::LayerWidget(CWnd* owner, QWidget* parent, Qt::WindowFlags flags, bool staticEdge)
    : QWidget(parent, flags), owner(owner), staticEdge(staticEdge)
{
    // Windows of the layer paint every pixel themselves, as a window class
    // without a background brush does.
    if (parent)
        setAttribute(Qt::WA_OpaquePaintEvent);
}

void LayerWidget::paintEvent(QPaintEvent*)
{
    DispatchScope dispatching;
    QPainter painter(this);
    if (staticEdge)
        PaintEdge(painter);
    if (!owner)
        return;
    const int edge = EdgeWidth();
    painter.translate(edge, edge);
    painter.setClipRect(QRect(0, 0, width() - 2 * edge, height() - 2 * edge));
    CWnd::Link& link = *owner->link;
    link.painter = &painter;
    {
        CDC dc(&painter);
        WindowEvents::EraseBackground(*owner, &dc);
    }
    WindowEvents::Paint(*owner);
    link.painter = nullptr;
}

void LayerWidget::PaintEdge(QPainter& painter)
{
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(kEdgeShadow);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(kEdgeHighlight);
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
}

void LayerWidget::timerEvent(QTimerEvent* event)
{
    if (!owner)
        return;
    DispatchScope dispatching;
    for (const auto& [id, qtId] : owner->link->timers) {
        if (qtId == event->timerId()) {
            WindowEvents::Timer(*owner, id);
            return;
        }
    }
}

void LayerWidget::closeEvent(QCloseEvent* event)
{
    // The window's object decides whether the window goes.
    event->ignore();
    DispatchScope dispatching;
    if (owner)
        WindowEvents::Close(*owner);
}

void LayerWidget::keyPressEvent(QKeyEvent* event)
{
    DispatchScope dispatching;
    bool handled = false;
    if (owner && event->key() == Qt::Key_Escape)
        handled = WindowEvents::Key(*owner, VirtualKey::Escape);
    else if (owner && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        handled = WindowEvents::Key(*owner, VirtualKey::Return);
    if (!handled)
        QWidget::keyPressEvent(event);
}

} // namespace platform
