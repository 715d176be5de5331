#include "FXDialog.h"

#include "DialogResources.h"
#include "Resource.h"

CFXDialog::CFXDialog() : CDialog(LoadDialogResource(IDD_FX_PARAMETERS)) {}

void CFXDialog::OnOK()
{
    m_bPerform = 1;
    EndDialog(platform::IDOK);
}

void CFXDialog::OnCancel()
{
    m_bPerform = 0;
    EndDialog(platform::IDOK);
}
