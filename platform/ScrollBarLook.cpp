/*
 * Paints a scroll bar in three layers: the track over the whole bar, the arrows by the base style,
 * then the thumb. Other complex controls go to the base style unchanged. One shared instance
 * serves the bars given to Apply, as setStyle does not take ownership of a style.
 */
#include "platform/ScrollBarLook.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace platform {

namespace {

const QColor kTrack(240, 240, 240);
const QColor kThumb(205, 205, 205);
const QColor kThumbEdge(160, 160, 160);

} // namespace

ScrollBarLook* ScrollBarLook::Shared()
{
    // Lives as long as the program; the bars only borrow it.
    static ScrollBarLook* look = new ScrollBarLook;
    return look;
}

void ScrollBarLook::Apply(QScrollBar* bar)
{
    if (bar)
        bar->setStyle(Shared());
}

void ScrollBarLook::Apply(QAbstractScrollArea* area)
{
    if (!area)
        return;
    Apply(area->verticalScrollBar());
    Apply(area->horizontalScrollBar());
}

void ScrollBarLook::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->fillRect(bar->rect, kTrack);
    QStyleOptionSlider arrows = *bar;
    // The option is const, so a copy is cut down to the arrow parts; otherwise the base style
    // would be asked for its own groove and slider over the track.
    arrows.subControls &= SC_ScrollBarAddLine | SC_ScrollBarSubLine;
    QProxyStyle::drawComplexControl(control, &arrows, painter, widget);
    // With minimum equal to maximum there is nothing to scroll, and the track stays bare.
    if (!(bar->subControls & SC_ScrollBarSlider) || bar->minimum == bar->maximum)
        return;
    // The style's own geometry is used, so the painted thumb lies where the slider is laid out for
    // the mouse.
    const QRect thumb = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    if (thumb.isEmpty())
        return;
    painter->save();
    painter->setPen(kThumbEdge);
    painter->setBrush(kThumb);
    // A one-pixel outline reaches a pixel past the rectangle's width and height; taking 1 off each
    // keeps a 16 by 40 thumb within 16 by 40 pixels.
    painter->drawRect(thumb.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace platform
