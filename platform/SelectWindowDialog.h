#pragma once

#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace platform {

// The template id of the list the Window menu's "More Windows..." opens,
// and its list's control id.
inline constexpr int IDD_SELECT_WINDOW = 0xE140;
inline constexpr int IDC_SELECT_WINDOW_LIST = 100;

// "Select Window": the titles of every document window, the one given
// selected. OK, Return or a double click on an entry chooses the selected
// window; Cancel or Escape chooses none.
class CSelectWindowDialog : public CDialog {
public:
    CSelectWindowDialog(std::vector<std::string> titles, int selected, CWnd* parent);

    // The index of the title chosen, or -1 when the dialog was cancelled or
    // nothing was selected.
    int Chosen() const { return chosen; }

protected:
    int OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<std::string> titles;
    int selected;
    int chosen = -1;
};

} // namespace platform
