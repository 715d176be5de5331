#include "platform/DataExchange.h"

#include <cstdlib>

#include "platform/Dialog.h"

namespace platform {

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (!control.HasWindow())
        dx->m_pDlgWnd->Bind(control, id);
}

void DDX_Text(CDataExchange* dx, int id, std::string& value)
{
    if (dx->m_bSaveAndValidate)
        value = dx->m_pDlgWnd->GetDlgItemText(id);
    else
        dx->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    if (dx->m_bSaveAndValidate)
        value = std::atoi(dx->m_pDlgWnd->GetDlgItemText(id).c_str());
    else
        dx->m_pDlgWnd->SetDlgItemText(id, std::to_string(value));
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    if (dx->m_bSaveAndValidate)
        value = dx->m_pDlgWnd->IsDlgButtonChecked(id);
    else
        dx->m_pDlgWnd->CheckDlgButton(id, value);
}

} // namespace platform
