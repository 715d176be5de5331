/*
 * Shows window titles in a list and gives back the index of the one picked. The titles wait in the
 * object until OnInitDialog copies them to the list; OnOK then stores the selection in chosen,
 * which the caller reads once the dialog has ended.
 */
#include "platform/SelectWindowDialog.h"

#include "platform/ListBox.h"
#include "platform/WindowMessages.h"

namespace platform {

namespace {

// Room for a long title and about a dozen entries before the list scrolls.
const DialogTemplate& SelectWindowTemplate()
{
    static const DialogTemplate made{
        .id = IDD_SELECT_WINDOW,
        .caption = "Select Window",
        .cx = 212,
        .cy = 134,
        .controls = {
            {IDC_SELECT_WINDOW_LIST, ControlKind::ListBox, "", 7, 7, 198, 100, CsVScroll},
            {IDOK, ControlKind::DefPushButton, "OK", 49, 113, 50, 14},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 113, 113, 50, 14},
        },
    };
    return made;
}

} // namespace

CSelectWindowDialog::CSelectWindowDialog(std::vector<std::string> titles, int selected, CWnd* parent)
    : CDialog(SelectWindowTemplate(), parent), titles(std::move(titles)), selected(selected)
{
    // A double click takes the same path as the OK button, so the selection is stored either way.
    MapControl(LBN_DBLCLK, IDC_SELECT_WINDOW_LIST, [this] { OnOK(); });
}

int CSelectWindowDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Clears the choice of an earlier showing, so that cancelling this one reports -1.
    chosen = -1;
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SELECT_WINDOW_LIST));
    if (!list)
        return 1;
    // The list's index is later used as the index into titles, so the entries must stay in this
    // order.
    for (const std::string& title : titles)
        list->AddString(title);
    list->SetCurSel(selected);
    list->SetFocus();
    // The focus is placed here, not left to the first control.
    return 0;
}

void CSelectWindowDialog::OnOK()
{
    // Read before the base class ends the dialog.
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SELECT_WINDOW_LIST)))
        chosen = list->GetCurSel();
    CDialog::OnOK();
}

} // namespace platform
