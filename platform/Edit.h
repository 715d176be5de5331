#pragma once

#include "platform/Wnd.h"

namespace platform {

class CFont;

// Styles of an edit made in code.
inline constexpr unsigned ES_CENTER = 0x0001;
inline constexpr unsigned ES_READONLY = 0x0800;
inline constexpr unsigned WS_EX_CLIENTEDGE = 0x0200;

// A one-line or multi-line edit; its parent hears EN_CHANGE on every change
// of the text and EN_SETFOCUS / EN_KILLFOCUS with the focus.
class CEdit : public CWnd {
public:
    // A one-line child edit made in code; `style` takes WsVisible and the ES_
    // styles, `exStyle` WS_EX_CLIENTEDGE for a sunken edge.
    bool Create(unsigned exStyle, unsigned style, const Rect& rect, CWnd* parent, unsigned id);
    // The colours the edit's text is drawn in; an edit that sets them
    // answers its parent's colour question itself.
    void SetColors(ColorRef text, ColorRef background);
    // The font of the edit's text; the font stays the caller's.
    void SetFont(const CFont* font);
    // Selects characters start to end (end -1: to the end of the text).
    void SetSel(int start, int end);
};

} // namespace platform
