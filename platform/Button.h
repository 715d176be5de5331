#pragma once

#include "platform/Wnd.h"

namespace platform {

enum ButtonCheckState : int { BST_UNCHECKED = 0, BST_CHECKED = 1 };

// A push button, check box or radio button. An owner-drawn one paints
// through WM_DRAWITEM to its parent, whose default hands it to DrawItem.
class CButton : public CWnd {
public:
    void SetCheck(int check);
    bool IsOwnerDrawn() const;

protected:
    void OnPaint() override;
};

} // namespace platform
