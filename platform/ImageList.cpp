/*
 * Keeps equally sized ARGB bitmaps cut from wider strips and paints them by index. Create must set
 * the size before Add accepts a strip, and DeleteImageList drops both the images and the size.
 */
#include "platform/ImageList.h"

#include <QImage>
#include <QPainter>

#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"

namespace platform {

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

bool CImageList::Create(int imageWidth, int imageHeight)
{
    // The old images go even when the new size is refused, which leaves the list invalid.
    DeleteImageList();
    if (imageWidth <= 0 || imageHeight <= 0)
        return false;
    width = imageWidth;
    height = imageHeight;
    return true;
}

int CImageList::Add(const CBitmap& strip, ColorRef mask)
{
    if (!IsValid() || !strip.IsValid() || strip.Height() < height || strip.Width() < width)
        return -1;
    const int first = GetImageCount();
    const QRgb transparent = qRgb(GetRValue(mask), GetGValue(mask), GetBValue(mask));
    // With a width of 16, a strip of 40 columns gives pieces at 0 and 16. Rows below the list's
    // height are left out too.
    for (int left = 0; left + width <= strip.Width(); left += width) {
        auto piece = std::make_unique<CBitmap>();
        piece->CreateBitmap(width, height);
        QImage* image = piece->Image();
        *image = strip.Image()->copy(left, 0, width, height).convertToFormat(QImage::Format_ARGB32);
        // Compares colour without alpha; a match becomes fully transparent.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((image->pixel(x, y) & 0xFFFFFF) == (transparent & 0xFFFFFF))
                    image->setPixel(x, y, 0);
        images.push_back(std::move(piece));
    }
    return first;
}

bool CImageList::Draw(CDC* dc, int index, Point at) const
{
    if (!dc || !dc->IsValid() || index < 0 || index >= GetImageCount())
        return false;
    dc->Painter()->drawImage(QPoint(at.x, at.y), *images[size_t(index)]->Image());
    return true;
}

void CImageList::DeleteImageList()
{
    images.clear();
    width = height = 0;
}

} // namespace platform
