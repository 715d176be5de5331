#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/Geometry.h"

class QImage;

namespace platform {

class CDC;

// A 32-bit colour bitmap in memory, drawn into through a CDC that selects it.
class CBitmap {
public:
    CBitmap();
    ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // A black bitmap; fails on an empty or negative size.
    bool CreateBitmap(int width, int height);
    // The screen has 32 bits per pixel here, as every device context does.
    bool CreateCompatibleBitmap(CDC* dc, int width, int height);
    // A bitmap resource from its stored form (a PNG file's bytes); fails on
    // bytes that are not a picture.
    bool LoadBitmap(const uint8_t* stored, size_t size);
    bool CopyFrom(const CBitmap& other);
    // A copy scaled by area averaging, as halftone stretching does.
    bool CreateScaled(const CBitmap& source, int width, int height);
    void DeleteObject();

    bool IsValid() const;
    int Width() const;
    int Height() const;
    // Outside the bitmap GetPixel answers black and SetPixel does nothing.
    ColorRef GetPixel(int x, int y) const;
    void SetPixel(int x, int y, ColorRef color);

    QImage* Image() const { return image.get(); }

private:
    std::unique_ptr<QImage> image;
};

} // namespace platform
