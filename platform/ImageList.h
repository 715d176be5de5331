#pragma once

#include <memory>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

class CBitmap;
class CDC;

// Images of one size, cut from strips and drawn with a transparent colour.
class CImageList {
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    bool Create(int width, int height);
    // Cuts the strip into images of the list's width, left to right; the
    // columns past the last whole image are dropped. Pixels of `mask` become
    // transparent. Returns the index of the first image added, or -1.
    int Add(const CBitmap& strip, ColorRef mask);
    bool Draw(CDC* dc, int index, Point at) const;
    int GetImageCount() const { return int(images.size()); }
    void DeleteImageList();
    bool IsValid() const { return width > 0 && height > 0; }

private:
    int width = 0;
    int height = 0;
    std::vector<std::unique_ptr<CBitmap>> images;
};

} // namespace platform
