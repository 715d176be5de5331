/*
 * Draws lines, shapes, text and bitmaps through a QPainter under the rules of a Windows device
 * context. The painter is either borrowed from a window that is painting or, in a memory context,
 * made when a bitmap is selected and ended when another takes its place. Selecting a pen, brush,
 * font or colour only stores it; the drawing methods pass the stored state to the painter just
 * before they use it. Without an active painter the drawing methods draw nothing.
 */
#include "platform/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QScreen>

#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/Pen.h"
#include "platform/QtFont.h"

namespace platform {

CDC::CDC() = default;

CDC::CDC(QPainter* painter) : painter(painter) {}

CDC::~CDC()
{
    EndOwnPainter();
}

// A memory context's `painter` points into `ownPainter`, so it is cleared with it; a borrowed one
// is left alone.
void CDC::EndOwnPainter()
{
    if (ownPainter) {
        ownPainter->end();
        ownPainter.reset();
    }
    if (memory)
        painter = nullptr;
}

bool CDC::CreateCompatibleDC(CDC*)
{
    EndOwnPainter();
    memory = true;
    painter = nullptr;
    selected = nullptr;
    return true;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    CBitmap* previous = selected;
    if (!memory)
        return previous;
    // Qt allows one active painter on an image at a time, so the old one ends before the new one
    // begins, even when the same bitmap is selected again. The painter stays open on the image, so
    // the bitmap must outlive its selection.
    EndOwnPainter();
    selected = bitmap;
    if (bitmap && bitmap->IsValid()) {
        ownPainter = std::make_unique<QPainter>(bitmap->Image());
        painter = ownPainter.get();
    }
    return previous;
}

int CDC::GetDeviceCaps(int index) const
{
    if (index != LOGPIXELSX && index != LOGPIXELSY)
        return 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 96;
    return int(std::lround(index == LOGPIXELSX ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()));
}

bool CDC::IsValid() const
{
    return painter != nullptr && painter->isActive();
}

bool CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY)
{
    if (!IsValid() || !source || !source->selected || !source->selected->IsValid())
        return false;
    const QPainter::CompositionMode mode = painter->compositionMode();
    // Source mode overwrites the target pixels, alpha included, instead of blending over them; the
    // painter's earlier mode is put back after.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(QPoint(x, y), *source->selected->Image(), QRect(sourceX, sourceY, width, height));
    painter->setCompositionMode(mode);
    return true;
}

void CDC::FillSolidRect(const Rect& rect, ColorRef color)
{
    if (IsValid())
        painter->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                          QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}

} // namespace platform

namespace platform {

namespace {

QColor ToQColor(ColorRef color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

} // namespace

void CDC::FillRect(const Rect& rect, const CBrush* fill)
{
    if (fill && fill->IsValid())
        FillSolidRect(rect, fill->color);
}

bool CDC::PatBlt(int x, int y, int width, int height, unsigned rop)
{
    if (!IsValid())
        return false;
    const QRect area(x, y, width, height);
    painter->save();
    // Inverting twice restores the picture: a channel of 200 becomes 55, then 200 again.
    if (rop == DSTINVERT) {
        // Difference with white inverts every channel and keeps the picture opaque.
        painter->setCompositionMode(QPainter::CompositionMode_Difference);
        painter->fillRect(area, Qt::white);
    } else {
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->fillRect(area, rop == WHITENESS ? Qt::white : Qt::black);
    }
    painter->restore();
    return true;
}

CPen* CDC::SelectObject(CPen* newPen)
{
    // The pointer is kept without ownership and read at each drawing call, so the pen must stay
    // alive until another is selected.
    return std::exchange(pen, newPen);
}

CBrush* CDC::SelectObject(CBrush* newBrush)
{
    return std::exchange(brush, newBrush);
}

CFont* CDC::SelectObject(CFont* newFont)
{
    return std::exchange(font, newFont);
}

int CDC::SetBkMode(int mode)
{
    return std::exchange(bkMode, mode);
}

ColorRef CDC::SetTextColor(ColorRef color)
{
    return std::exchange(textColor, color);
}

ColorRef CDC::SetBkColor(ColorRef color)
{
    return std::exchange(bkColor, color);
}

void CDC::UsePen() const
{
    if (!pen || !pen->IsValid()) {
        painter->setPen(Qt::NoPen);
        return;
    }
    QPen qpen(ToQColor(pen->color));
    qpen.setWidth(pen->width);
    qpen.setCosmetic(pen->width == 0);
    if (pen->style == PS_DOT) {
        // Every other pixel, as the system's dotted one-pixel pen.
        qpen.setDashPattern({1.0, 1.0});
    }
    // Qt's default square cap would lengthen each dash by half a pen width at both ends and close
    // the gaps of the dotted pen.
    qpen.setCapStyle(Qt::FlatCap);
    painter->setPen(qpen);
    // With OPAQUE the gaps between dots are painted in the background colour. The mode stays on
    // the painter, which is why the text methods set their own.
    painter->setBackgroundMode(bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter->setBackground(ToQColor(bkColor));
}

void CDC::UseBrush() const
{
    if (brush && brush->IsValid())
        painter->setBrush(ToQColor(brush->color));
    else
        painter->setBrush(Qt::NoBrush);
}

void CDC::MoveTo(int x, int y)
{
    position = {x, y};
}

void CDC::LineTo(int x, int y)
{
    const Point points[2] = {position, {x, y}};
    Polyline(points, 2);
    position = {x, y};
}

void CDC::Polyline(const Point* points, int count)
{
    if (!IsValid() || !points || count < 2)
        return;
    UsePen();
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (int i = 1; i < count; ++i) {
        const Point& a = points[i - 1];
        const Point& b = points[i];
        if (a.x == b.x && a.y == b.y)
            continue;
        // The system leaves out a line's last pixel; the next line starts there.
        const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        // Shortened by its last pixel, a one-step line has no length left, so its start is drawn
        // as a point.
        if (steps == 1) {
            painter->drawPoint(a.x, a.y);
            continue;
        }
        // The end is pulled back by one step along the longer axis: from (0,0) to (10,0) there are
        // 10 steps, the factor is 0.9 and the line ends at (9,0).
        const double shorter = double(steps - 1) / steps;
        painter->drawLine(QLine(a.x, a.y, a.x + int(std::lround((b.x - a.x) * shorter)),
                                a.y + int(std::lround((b.y - a.y) * shorter))));
    }
}

void CDC::Polygon(const Point* points, int count)
{
    if (!IsValid() || !points || count < 2)
        return;
    UsePen();
    UseBrush();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPolygon polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    // Qt closes the outline from the last point to the first, and areas covered twice are left
    // unfilled.
    painter->drawPolygon(polygon, Qt::OddEvenFill);
}

void CDC::Rectangle(int left, int top, int right, int bottom)
{
    if (!IsValid())
        return;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1)
        return;
    UseBrush();
    if (brush && brush->IsValid())
        painter->fillRect(QRect(left, top, right - left, bottom - top), painter->brush());
    UsePen();
    if (pen && pen->IsValid()) {
        painter->setBrush(Qt::NoBrush);
        painter->setRenderHint(QPainter::Antialiasing, false);
        // drawRect with a one-pixel pen reaches one pixel past the width it is given. For left 0
        // and right 10 the width passed is 9, so columns 0 to 9 are outlined, the same ones the
        // fill covers.
        painter->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    }
}

void CDC::TextOut(int x, int y, const char* text)
{
    if (!IsValid() || !text)
        return;
    QFont qfont = painter->font();
    if (font && font->IsValid())
        qfont = QtFontOf(*font, qfont);
    painter->save();
    // The background, when opaque, is filled here and not by Qt's own mode.
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setFont(qfont);
    painter->setPen(ToQColor(textColor));
    const QFontMetrics metrics(qfont);
    const QString content = QString::fromUtf8(text);
    if (bkMode == OPAQUE)
        painter->fillRect(QRect(x, y, metrics.horizontalAdvance(content), metrics.height()), ToQColor(bkColor));
    // Here `y` is the top of the text while Qt wants the baseline, so the ascent is added.
    painter->drawText(QPoint(x, y + metrics.ascent()), content);
    painter->restore();
}

namespace {

int AlignmentOf(unsigned format)
{
    // DT_LEFT is 0 and cannot be tested, so left is simply the absence of DT_CENTER. DT_VCENTER
    // counts only with DT_SINGLELINE: 0x0025 centres both ways, 0x0004 alone stays at the top.
    int flags = Qt::TextShowMnemonic;
    flags |= format & DT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= format & DT_VCENTER && format & DT_SINGLELINE ? Qt::AlignVCenter : Qt::AlignTop;
    if (format & DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    return flags;
}

} // namespace

QFont CDC::TextFont() const
{
    // Falls back to the application's font without a painter, so text can be measured before any
    // drawing starts.
    QFont base = painter ? painter->font() : QGuiApplication::font();
    return font && font->IsValid() ? QtFontOf(*font, base) : base;
}

void CDC::DrawText(const char* text, const Rect& rect, unsigned format)
{
    if (!IsValid() || !text)
        return;
    const QRect area(rect.left, rect.top, rect.Width(), rect.Height());
    painter->save();
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setFont(TextFont());
    painter->setPen(ToQColor(textColor));
    const QString content = QString::fromUtf8(text);
    const int flags = AlignmentOf(format);
    if (bkMode == OPAQUE)
        painter->fillRect(painter->boundingRect(area, flags, content), ToQColor(bkColor));
    painter->drawText(area, flags, content);
    painter->restore();
}

Size CDC::GetTextExtent(const char* text) const
{
    if (!text)
        return {};
    const QFontMetrics metrics(TextFont());
    const QRect box = metrics.boundingRect(QRect(), Qt::TextShowMnemonic | Qt::TextSingleLine, QString::fromUtf8(text));
    // The height is that of the font, so it does not vary with the letters in the text.
    return {box.width(), metrics.height()};
}

} // namespace platform
