#include "platform/DeviceContext.h"

#include <QImage>
#include <QPainter>

#include "platform/Bitmap.h"

namespace platform {

CDC::CDC() = default;

CDC::CDC(QPainter* painter) : painter(painter) {}

CDC::~CDC()
{
    EndOwnPainter();
}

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
    EndOwnPainter();
    selected = bitmap;
    if (bitmap && bitmap->IsValid()) {
        ownPainter = std::make_unique<QPainter>(bitmap->Image());
        painter = ownPainter.get();
    }
    return previous;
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
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(QPoint(x, y), *source->selected->Image(), QRect(sourceX, sourceY, width, height));
    painter->setCompositionMode(mode);
    return true;
}

bool CDC::StretchBlt(const Rect& target, CDC* source, const Rect& sourceRect, bool halftone)
{
    if (!IsValid() || !source || !source->selected || !source->selected->IsValid())
        return false;
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, halftone);
    painter->drawImage(QRect(target.left, target.top, target.Width(), target.Height()), *source->selected->Image(),
                       QRect(sourceRect.left, sourceRect.top, sourceRect.Width(), sourceRect.Height()));
    painter->restore();
    return true;
}

void CDC::FillSolidRect(const Rect& rect, ColorRef color)
{
    if (IsValid())
        painter->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                          QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}

} // namespace platform
