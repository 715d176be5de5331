#pragma once

#include "platform/Wnd.h"

namespace platform {

// A one-line or multi-line edit; its parent hears EN_CHANGE on every change
// of the text and EN_SETFOCUS / EN_KILLFOCUS with the focus.
class CEdit : public CWnd {
public:
    // Selects characters start to end (end -1: to the end of the text).
    void SetSel(int start, int end);
    void SetReadOnly(bool readOnly = true);
};

} // namespace platform
