#pragma once

#include <string>

namespace platform {

class CDialog;
class CWnd;

// One run of a dialog's data exchange: into the controls, or back out of
// them when m_bSaveAndValidate is set.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    bool m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
};

// Binds a member window to a control the first time the exchange runs.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, std::string& value);
// Reads the number at the start of the text (0 when there is none).
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Check(CDataExchange* dx, int id, int& value);

} // namespace platform
