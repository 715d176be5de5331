#pragma once

#include <string>

namespace platform {

class CDialog;
class CWnd;

// One run of a dialog's data exchange: into the controls, or back out of
// them when m_bSaveAndValidate is set. A value the exchange refuses ends the
// run: the user is told, the control gets the focus and UpdateData answers false.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // Marks the control the next refusal is about.
    void PrepareCtrl(int id) { lastControl = id; }
    void PrepareEditCtrl(int id);
    void Fail();
    bool HasFailed() const { return failed; }

    bool m_bSaveAndValidate;
    CDialog* m_pDlgWnd;

private:
    int lastControl = 0;
    bool lastIsEdit = false;
    bool failed = false;
};

// Binds a member window to a control the first time the exchange runs:
// the control's messages reach the member's handlers from then on, and
// GetDlgItem answers the member.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, std::string& value);
// A text that is not a whole number (or a number) is refused.
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked radio in the group that starts at `firstId`, -1 for none.
void DDX_Radio(CDataExchange* dx, int firstId, int& value);

} // namespace platform
