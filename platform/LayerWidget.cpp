#include "platform/LayerWidget.h"

#include <QPainter>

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

} // namespace platform
