#pragma once

#include <string>

#include "platform/Wnd.h"

namespace platform {

// A list of texts with at most one selected; the parent hears LBN_SELCHANGE
// when the user selects and LBN_DBLCLK on a double click. Indexes count from
// 0; LB_ERR answers for none.
class CListBox : public CWnd {
public:
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text); // -1 appends
    int DeleteString(int index);                          // the count left, or LB_ERR
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index); // -1 clears; LB_ERR for an index out of range
    int GetText(int index, std::string& text) const; // the length, or LB_ERR
};

} // namespace platform
