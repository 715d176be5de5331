#pragma once

#include <string>

#include "platform/Wnd.h"

namespace platform {

// A drop-down list, or an editable combo box. The parent hears
// CBN_SELCHANGE when the user picks an entry and, for an editable one,
// CBN_EDITCHANGE when the user types. CB_ERR answers for no selection.
class CComboBox : public CWnd {
public:
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text); // -1 appends
    int DeleteString(int index);                          // the count left, or CB_ERR
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index); // -1 clears; CB_ERR for an index out of range
    int GetLBText(int index, std::string& text) const; // the length, or CB_ERR
    // How many entries the dropped list shows before it scrolls.
    void SetDroppedRows(int rows);
};

} // namespace platform
