/*
 * Edits a tag list through fixed fields and a combo box of further keys. Both are filled from the
 * list when the dialog opens. An edit of a chosen key goes into the list at once, while the fixed
 * fields wait for StoreFields; Cancel rolls the list back.
 */
#include "TagListDialog.h"

#include "DialogResources.h"
#include "EditorDoc.h"
#include "FileFormatTable.h"
#include "KeyValueEdit.h"
#include "platform/ComboBox.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"

CTagListDialog::CTagListDialog(int templateId, CKeyValueList& list, const Controls& controls, platform::CWnd* parent)
    : CDialog(LoadDialogResource(templateId), parent), list(list), controls(controls)
{
    MapControl(platform::CBN_SELCHANGE, controls.keys, [this] { ShowSelectedValue(); });
    MapCommand(controls.edit, [this] { OnEditKey(); });
    MapCommand(controls.update, [this] { UpdateTag(); });
    MapCommand(controls.cancel, [this] { OnCancel(); });
}

int CTagListDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const Field& field : controls.basic) {
        const char* value = list.Find(field.key);
        SetDlgItemText(field.id, value ? value : "");
    }
    FillKeys();
    return 1;
}

void CTagListDialog::FillKeys()
{
    auto* keys = dynamic_cast<platform::CComboBox*>(GetDlgItem(controls.keys));
    if (!keys)
        return;
    keys->ResetContent();
    // With no keys to offer there is no selection to show, so the value is blanked here.
    if (list.FillKeyCombo(keys, controls.format) == 0) {
        SetDlgItemText(controls.value, " ");
        return;
    }
    keys->SetCurSel(0);
    ShowSelectedValue();
}

std::string CTagListDialog::SelectedKey() const
{
    const auto* keys = dynamic_cast<const platform::CComboBox*>(GetDlgItem(controls.keys));
    std::string key;
    // No combo box, no selection and a failed read all give an empty key, which OnEditKey takes as
    // nothing to edit.
    if (!keys || keys->GetCurSel() < 0 || keys->GetLBText(keys->GetCurSel(), key) < 0)
        return "";
    return key;
}

void CTagListDialog::ShowSelectedValue()
{
    const char* value = list.Find(SelectedKey().c_str());
    SetDlgItemText(controls.value, value ? value : "");
}

void CTagListDialog::OnEditKey()
{
    const std::string key = SelectedKey();
    if (key.empty())
        return;
    CKeyValueEdit edit(this);
    edit.SetKey(key.c_str());
    edit.SetValue(list.Find(key.c_str()));
    edit.SetEditable(0);
    // Anything but OK leaves the list as it was.
    if (edit.DoModal() != platform::IDOK)
        return;
    list.Set(key.c_str(), edit.Value().c_str());
    ShowSelectedValue();
}

void CTagListDialog::StoreFields()
{
    for (const Field& field : controls.basic) {
        // Clipped before comparing, so the text compared is the text stored.
        const std::string text = CKeyValueList::Clip(GetDlgItemText(field.id), 1023);
        const char* value = list.Find(field.key);
        // An unchanged field is not written again. A key the list lacks is set even when its field
        // is empty.
        if (!value || text != value)
            list.Set(field.key, text.c_str());
    }
}

std::string CTagListDialog::DocumentFile(const char* formatCode) const
{
    if (!document || !document->documentPath[0])
        return "";
    const std::string path = document->documentPath;
    // The path counts only when its format code is the one asked for and the file exists;
    // otherwise the caller gets an empty string.
    if (std::string(FileFormatTable::ForPath(path).code) != formatCode || !platform::FileExists(path))
        return "";
    return path;
}

void CTagListDialog::Show(const std::string& text) const
{
    platform::ShowMessageBox(text, platform::BoxInformation);
}

// Return in a field presses Update, the default button, not a bare OK that
// would leave the edits neither stored nor taken back.
void CTagListDialog::OnOK()
{
    UpdateTag();
}

void CTagListDialog::OnCancel()
{
    // Takes back what OnEditKey has already put into the list, so it must run before the dialog
    // ends.
    list.Rollback();
    EndDialog(platform::IDCANCEL);
}
