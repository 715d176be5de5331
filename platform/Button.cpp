/*
 * Bridges button calls to the QAbstractButton behind the window. An owner-drawn button gathers its
 * state into a DRAWITEMSTRUCT at each paint and sends it to its parent, or draws itself when it
 * has none; other buttons keep the default painting.
 */
#include "platform/Button.h"

#include <QAbstractButton>

#include "platform/WndLink.h"
#include "platform/ButtonCheck.h"
#include "platform/PaintDC.h"

namespace platform {

namespace {

QAbstractButton* ButtonOf(const CWnd& window)
{
    return qobject_cast<QAbstractButton*>(window.GetSafeHwnd());
}

} // namespace

void CButton::SetCheck(int check)
{
    // Any value but BST_UNCHECKED checks the button.
    SetButtonCheck(ButtonOf(*this), check != BST_UNCHECKED);
}

bool CButton::IsOwnerDrawn() const
{
    return HasWindow() && GetSafeHwnd()->property(kOwnerDrawProperty).toBool();
}

void CButton::OnPaint()
{
    QAbstractButton* button = ButtonOf(*this);
    if (!button || !IsOwnerDrawn()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    DRAWITEMSTRUCT item;
    item.CtlID = unsigned(GetDlgCtrlID());
    item.itemState = (button->isDown() ? ODS_SELECTED : 0) | (button->isEnabled() ? 0 : ODS_DISABLED) |
                     (button->hasFocus() ? ODS_FOCUS : 0);
    item.hwndItem = this;
    // The item and its context live on this stack frame, so the receiver must finish with both
    // before it returns.
    item.pDC = &dc;
    item.rcItem = GetClientRect();
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    else
        DrawItem(&item);
}

} // namespace platform
