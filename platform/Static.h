#pragma once

#include <string>

#include "platform/Geometry.h"
#include "platform/Wnd.h"

namespace platform {

class CBitmap;

// A label, or a picture showing a bitmap.
class CStatic : public CWnd {
public:
    // Shows a copy of the bitmap; null clears the picture.
    void SetBitmap(const CBitmap* bitmap);

    // What a label drawn as a link needs: the colour and underline of its
    // text, the hand cursor over it and a tooltip.
    void SetTextColor(ColorRef color);
    void SetUnderline(bool underline);
    void SetHandCursor();
    void SetToolTipText(const std::string& text);
    // A label's text breaks into lines where it meets the label's edge;
    // one fitted to its text (a link) keeps it on one line instead, as the
    // toolkit would otherwise also break an address at its slashes.
    void SetWordWrap(bool wrap);
    // The size of the window text in the label's font, in pixels.
    Size GetTextExtent() const;
    bool IsTextCentered() const;
    bool IsTextRightAligned() const;
};

// The system's colours a control takes.
enum SysColor { COLOR_BTNFACE, COLOR_HIGHLIGHT };
ColorRef GetSysColor(SysColor which);

} // namespace platform
