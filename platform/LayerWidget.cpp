#include "platform/LayerWidget.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "platform/ControlSignals.h"
#include "platform/ScrollBarLook.h"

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

QScrollBar* LayerWidget::HorizontalBar(bool make)
{
    if (!horizontalBar && make) {
        horizontalBar = new QScrollBar(Qt::Horizontal, this);
        // The bar paints its own background, so a repaint of the bar does
        // not repaint the window under it.
        horizontalBar->setAutoFillBackground(true);
        ScrollBarLook::Apply(horizontalBar);
        horizontalBar->hide();
        ControlSignals::Connect(horizontalBar);
    }
    return horizontalBar;
}

int LayerWidget::BarHeight() const
{
    return horizontalBar && !horizontalBar->isHidden() ? horizontalBar->sizeHint().height() : 0;
}

QSize LayerWidget::ClientSize() const
{
    const int edge = EdgeWidth();
    return QSize(std::max(0, width() - 2 * edge), std::max(0, height() - 2 * edge - BarHeight()));
}

void LayerWidget::resizeEvent(QResizeEvent* event)
{
    PlaceBar();
    QWidget::resizeEvent(event);
}

void LayerWidget::PlaceBar()
{
    if (!horizontalBar || horizontalBar->isHidden())
        return;
    const int edge = EdgeWidth();
    const QSize client = ClientSize();
    horizontalBar->setGeometry(edge, edge + client.height(), client.width(), BarHeight());
}

void LayerWidget::ShowBar(bool show)
{
    HorizontalBar(true)->setVisible(show);
    PlaceBar();
}

} // namespace platform
