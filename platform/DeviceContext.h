#pragma once

#include <memory>

#include "platform/Geometry.h"

class QFont;
class QPainter;

namespace platform {

class CBitmap;
class CBrush;
class CFont;
class CPen;

// Background modes of text and dotted lines.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
// Raster operations of PatBlt.
inline constexpr unsigned DSTINVERT = 0x00550009;
inline constexpr unsigned BLACKNESS = 0x00000042;
inline constexpr unsigned WHITENESS = 0x00FF0062;
// Formats of DrawText. An '&' marks the next character as the mnemonic
// (drawn underlined) and "&&" stands for one '&'.
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_SINGLELINE = 0x0020;

// Indexes of GetDeviceCaps: the dots per inch across and down.
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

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
    // LOGPIXELSX or LOGPIXELSY: the screen's logical dots per inch (96
    // without a screen); 0 for other indexes.
    int GetDeviceCaps(int index) const;

    // Source copies: a memory context is the source.
    bool BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY);
    void FillSolidRect(const Rect& rect, ColorRef color);
    void FillRect(const Rect& rect, const CBrush* brush);
    // DSTINVERT, BLACKNESS or WHITENESS over the rectangle.
    bool PatBlt(int x, int y, int width, int height, unsigned rop);

    // Drawing objects stay the caller's; each answers the one selected before
    // (null when none was).
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    int SetBkMode(int mode);
    ColorRef SetTextColor(ColorRef color);
    ColorRef SetBkColor(ColorRef color);
    // Text in a rectangle: DT_CENTER or DT_LEFT across, DT_VCENTER with
    // DT_SINGLELINE down (else from the top).
    void DrawText(const char* text, const Rect& rect, unsigned format);
    // The size of a line of text in the selected font (the painter's own
    // without one), mnemonic marks left out.
    Size GetTextExtent(const char* text) const;

    // Lines leave out their last pixel, and rectangles their right and bottom
    // edges, as the system draws them. Without a pen nothing is outlined,
    // without a brush nothing is filled.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(const Point* points, int count);
    void Polygon(const Point* points, int count);
    void Rectangle(int left, int top, int right, int bottom);
    void TextOut(int x, int y, const char* text);

    QPainter* Painter() const { return painter; }

protected:
    void Borrow(QPainter* drawing) { painter = drawing; }

private:
    void EndOwnPainter();
    QFont TextFont() const;

    QPainter* painter = nullptr;
    std::unique_ptr<QPainter> ownPainter;
    void UsePen() const;
    void UseBrush() const;

    CBitmap* selected = nullptr;
    bool memory = false;
    CPen* pen = nullptr;
    CBrush* brush = nullptr;
    CFont* font = nullptr;
    int bkMode = OPAQUE;
    ColorRef textColor = 0;
    ColorRef bkColor = 0xFFFFFF;
    Point position;
};

} // namespace platform
