/*
 * Runs the common course of the export settings dialogs and leaves the format-specific parts to
 * four virtual hooks. Opening fills the tag fields, then the choice list; the update button runs
 * the tag editor and fills the tag fields again; OK closes the dialog only when the hook accepts
 * the choice. The bit-rate helpers work by list position: FillBitRates adds one entry per rate in
 * the order of the vector, and SelectedBitRate uses the entry's index to look the rate up, so both
 * must be given the same vector.
 */
#include "ExportDialog.h"

#include "EditorDoc.h"
#include "KeyValueList.h"
#include "Resource.h"
#include "platform/ComboBox.h"
#include "platform/MessageBox.h"

namespace {

constexpr size_t kTagFieldChars = 126;

} // namespace

CExportDialog::CExportDialog(const platform::DialogTemplate& dialogTemplate, int updateButton)
    : CDialog(dialogTemplate, nullptr)
{
    MapCommand(IDC_EXPORT_OK, [this] { OnOK(); });
    MapCommand(IDC_EXPORT_CANCEL, [this] { OnCancel(); });
    MapCommand(updateButton, [this] { OnUpdate(); });
}

int CExportDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillTagFields();
    FillChoices();
    return 1;
}

void CExportDialog::OnOK()
{
    // A refused choice returns before EndDialog, so the dialog stays open and okFlag keeps its
    // earlier value.
    if (!TakeChoices())
        return;
    EndDialog(platform::IDOK);
    okFlag = 1;
}

void CExportDialog::OnCancel()
{
    EndDialog(platform::IDCANCEL);
    // The object outlives one showing, so both ways of closing must set the flag; otherwise the
    // export would read the result of an earlier showing.
    okFlag = 0;
}

void CExportDialog::OnUpdate()
{
    RunTagEditor();
    FillTagFields();
}

void CExportDialog::ShowKeys(const CKeyValueList& list, std::initializer_list<TagField> fields)
{
    for (const TagField& field : fields) {
        if (const char* value = list.Get(field.key))
            SetDlgItemText(field.id, value);
    }
}

void CExportDialog::FillList(int id, const std::vector<std::string>& entries, int selected)
{
    // The cast gives null for a missing control as well as for one that is not a combo box.
    auto* list = dynamic_cast<platform::CComboBox*>(GetDlgItem(id));
    if (!list)
        return;
    list->ResetContent();
    for (const std::string& entry : entries)
        list->AddString(entry);
    list->SetCurSel(selected);
}

int CExportDialog::Selection(int id) const
{
    const auto* list = dynamic_cast<const platform::CComboBox*>(GetDlgItem(id));
    return list ? list->GetCurSel() : -1;
}

// The match is on text: with rates 96, 128, 160 a chosen "160" selects index 2, while "100"
// matches nothing and falls back to index 1, the entry of 128. If 128 is not offered either, -1
// goes to FillList.
void CExportDialog::FillBitRates(int id, const std::vector<int>& rates, const std::string& chosen)
{
    std::vector<std::string> entries;
    int selected = -1;
    int fallback = -1;
    for (const int rate : rates) {
        if (std::to_string(rate) == chosen)
            selected = int(entries.size());
        if (rate == 128)
            fallback = int(entries.size());
        entries.push_back(std::to_string(rate));
    }
    FillList(id, entries, selected >= 0 ? selected : fallback);
}

int CExportDialog::SelectedBitRate(int id, const std::vector<int>& rates) const
{
    const int selected = Selection(id);
    // 0 stands for no choice, so a rate of 0 must not be in the list.
    return selected >= 0 && selected < int(rates.size()) ? rates[size_t(selected)] : 0;
}

std::string CExportDialog::RefusalOf(const char* format, int bitRate, const std::vector<int>& offered,
                                     BitRateTest takes) const
{
    // Without a document there is no audio to test against, so the rate passes.
    if (!document || takes(document->channels, document->sampleRate, bitRate))
        return {};
    std::string made;
    // The same test runs over the offered rates: if it takes 96 and 128 but not 160, choosing 160
    // names "96, 128".
    for (const int other : offered) {
        if (takes(document->channels, document->sampleRate, other))
            made += (made.empty() ? "" : ", ") + std::to_string(other);
    }
    const std::string text = std::string("Sorry, the ") + format + " encoder cannot make " + std::to_string(bitRate) +
                             " Kbps from " + (document->channels == 1 ? "mono" : "stereo") + " audio at " +
                             std::to_string(document->sampleRate) + " Hz.";
    if (made.empty())
        return text + "  It takes none of the listed bit rates at this frequency: convert the audio first with "
                      "\"Tools->Change Audio Quality\".";
    return text + "  Please choose one of: " + made + " Kbps.";
}

bool CExportDialog::TakeBitRate(int id, const std::vector<int>& rates, const char* format, BitRateTest takes,
                                int32_t* bitRate, std::string* bitRateText) const
{
    const int chosen = SelectedBitRate(id, rates);
    // No selection counts as accepted and leaves both outputs as they were.
    if (!chosen)
        return true;
    const std::string refusal = RefusalOf(format, chosen, rates, takes);
    if (!refusal.empty()) {
        platform::ShowMessageBox(refusal, platform::BoxInformation);
        return false;
    }
    *bitRate = chosen;
    *bitRateText = std::to_string(chosen);
    return true;
}

std::string CExportDialog::FieldText(int id) const
{
    return GetDlgItemText(id).substr(0, kTagFieldChars);
}
