#pragma once

#include <memory>

#include "platform/Geometry.h"

class QPainter;

namespace platform {

class CBitmap;

// A device context: draws into a window while it paints, or, as a memory
// context, into the bitmap it has selected. Every context has 32 bits per pixel.
class CDC {
public:
    CDC();
    explicit CDC(QPainter* painter); // borrows a painter already drawing
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    bool CreateCompatibleDC(CDC* other);
    // Returns the bitmap selected before (null the first time).
    CBitmap* SelectObject(CBitmap* bitmap);
    bool IsValid() const;
    int GetBitsPerPixel() const { return 32; }

    // Source copies: a memory context is the source.
    bool BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY);
    bool StretchBlt(const Rect& target, CDC* source, const Rect& sourceRect, bool halftone);
    void FillSolidRect(const Rect& rect, ColorRef color);

    QPainter* Painter() const { return painter; }
    CBitmap* Selected() const { return selected; }

protected:
    void Borrow(QPainter* drawing) { painter = drawing; }

private:
    void EndOwnPainter();

    QPainter* painter = nullptr;
    std::unique_ptr<QPainter> ownPainter;
    CBitmap* selected = nullptr;
    bool memory = false;
};

} // namespace platform
