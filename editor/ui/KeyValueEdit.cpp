/*
 * Holds a tag's name and value as clipped strings, shows them when the dialog opens and takes the
 * typed ones back on OK.
 */
#include "KeyValueEdit.h"

#include "DialogResources.h"
#include "KeyValueList.h"
#include "TagResource.h"

CKeyValueEdit::CKeyValueEdit(platform::CWnd* parent) : CDialog(LoadDialogResource(IDD_KEY_VALUE_EDIT), parent) {}

void CKeyValueEdit::SetKey(const char* text)
{
    // A null text counts as empty.
    key = CKeyValueList::Clip(text ? text : "", 63);
}

void CKeyValueEdit::SetValue(const char* text)
{
    value = CKeyValueList::Clip(text ? text : "", 1023);
}

int CKeyValueEdit::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_TAG_NAME, key);
    SetDlgItemText(IDC_TAG_VALUE, value);
    if (platform::CWnd* name = GetDlgItem(IDC_TAG_NAME))
        name->EnableWindow(keyEditable != 0);
    return 1;
}

void CKeyValueEdit::OnOK()
{
    // Goes back through the setters so that typed text meets the same limits as preset text.
    SetKey(GetDlgItemText(IDC_TAG_NAME).c_str());
    SetValue(GetDlgItemText(IDC_TAG_VALUE).c_str());
    EndDialog(platform::IDOK);
}
