/*
 * Holds one picture as a QImage that is absent until a create, load or copy call succeeds. Those
 * calls build a whole new image before replacing the old one, and the size and pixel calls test
 * IsValid first, so an empty bitmap answers zero instead of reaching through a null pointer.
 */
#include "platform/Bitmap.h"

#include <climits>

#include <QImage>

namespace platform {

CBitmap::CBitmap() = default;
// Defined here because the header only declares QImage, and unique_ptr needs the full type to
// delete it.
CBitmap::~CBitmap() = default;

bool CBitmap::CreateBitmap(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    image = std::make_unique<QImage>(width, height, QImage::Format_ARGB32);
    // QImage reports a failed allocation as a null image. The earlier picture is already gone by
    // then, so the object ends up empty.
    if (image->isNull()) {
        image.reset();
        return false;
    }
    image->fill(QColor(0, 0, 0));
    return true;
}

bool CBitmap::CreateCompatibleBitmap(CDC*, int width, int height)
{
    return CreateBitmap(width, height);
}

bool CBitmap::LoadBitmap(const uint8_t* stored, size_t size)
{
    QImage loaded;
    // The length is passed on as an int, hence the INT_MAX bound. Bytes that do not decode leave
    // the current picture in place.
    if (!stored || size > size_t(INT_MAX) || !loaded.loadFromData(stored, int(size), "PNG"))
        return false;
    image = std::make_unique<QImage>(loaded.convertToFormat(QImage::Format_ARGB32));
    return !image->isNull();
}

bool CBitmap::CopyFrom(const CBitmap& other)
{
    if (!other.IsValid())
        return false;
    image = std::make_unique<QImage>(other.image->copy());
    return true;
}

bool CBitmap::CreateScaled(const CBitmap& source, int width, int height)
{
    if (!source.IsValid() || width <= 0 || height <= 0)
        return false;
    // The source may be this same bitmap: the scaled image is finished before the assignment frees
    // the old one.
    image = std::make_unique<QImage>(
        source.image->scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32));
    return !image->isNull();
}

void CBitmap::DeleteObject()
{
    image.reset();
}

bool CBitmap::IsValid() const
{
    return image && !image->isNull();
}

int CBitmap::Width() const
{
    return IsValid() ? image->width() : 0;
}

int CBitmap::Height() const
{
    return IsValid() ? image->height() : 0;
}

ColorRef CBitmap::GetPixel(int x, int y) const
{
    if (!IsValid() || !image->valid(x, y))
        return 0;
    const QRgb pixel = image->pixel(x, y);
    // Alpha is dropped here, and SetPixel writes through qRgb, which makes the pixel opaque.
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

void CBitmap::SetPixel(int x, int y, ColorRef color)
{
    if (IsValid() && image->valid(x, y))
        image->setPixel(x, y, qRgb(GetRValue(color), GetGValue(color), GetBValue(color)));
}

} // namespace platform
