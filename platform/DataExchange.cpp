/*
 * Carries values between a dialog's controls and the program's variables, in the direction
 * m_bSaveAndValidate gives. Apart from DDX_Control, an exchange function returns at once if an
 * earlier one failed, then records its control and only then reads or writes, so that a refusal
 * knows where to put the focus. Refuse tells the user and calls Fail, whose flag stops the
 * exchanges after it.
 */
#include "platform/DataExchange.h"

#include <cfloat>
#include <cstdio>
#include <vector>

#include "platform/ComboBox.h"
#include "platform/Dialog.h"
#include "platform/Edit.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"

namespace platform {

namespace {

// The class library's words for a refused number.
constexpr const char* kNotAnInteger = "Please enter an integer.";
constexpr const char* kNotANumber = "Please enter a number.";

// The radios of the group that starts at `firstId`, in template order.
std::vector<int> RadioGroup(const DialogTemplate& dialogTemplate, int firstId)
{
    std::vector<int> group;
    for (const DialogControl& control : dialogTemplate.controls) {
        // Controls before `firstId` are skipped, and the first one's own group flag is not looked
        // at. With radios 10, 11 and 12, where 12 has CsGroupStart, starting at 10 gives 10 and
        // 11.
        if (group.empty() && control.id != firstId)
            continue;
        if (control.kind != ControlKind::RadioButton || (!group.empty() && (control.style & CsGroupStart)))
            break;
        group.push_back(control.id);
    }
    return group;
}

void Refuse(CDataExchange* dx, const char* message)
{
    ShowMessageBox(message, BoxWarning);
    dx->Fail();
}

} // namespace

void CDataExchange::PrepareEditCtrl(int id)
{
    lastControl = id;
    lastIsEdit = true;
}

void CDataExchange::Fail()
{
    failed = true;
    CWnd* control = m_pDlgWnd->GetDlgItem(lastControl);
    if (!control)
        return;
    control->SetFocus();
    if (auto* edit = dynamic_cast<CEdit*>(control); edit && lastIsEdit)
        edit->SetSel(0, -1);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // The exchange runs again at each UpdateData, so a member that already has a window is left
    // bound.
    if (!control.HasWindow())
        control.SubclassDlgItem(id, dx->m_pDlgWnd);
}

void DDX_Text(CDataExchange* dx, int id, std::string& value)
{
    if (dx->HasFailed())
        return;
    dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = dx->m_pDlgWnd->GetDlgItemText(id);
    else
        dx->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    if (dx->HasFailed())
        return;
    dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        dx->m_pDlgWnd->SetDlgItemText(id, std::to_string(value));
        return;
    }
    if (!ParseInteger(dx->m_pDlgWnd->GetDlgItemText(id), value))
        Refuse(dx, kNotAnInteger);
}

void DDX_Text(CDataExchange* dx, int id, float& value)
{
    if (dx->HasFailed())
        return;
    dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        char text[64];
        // Six significant digits are what a float holds reliably: 0.1f shows as 0.1, not
        // 0.100000001.
        std::snprintf(text, sizeof text, "%.*g", FLT_DIG, double(value));
        dx->m_pDlgWnd->SetDlgItemText(id, text);
        return;
    }
    double parsed = 0;
    // The range is checked while the number is still a double, since converting 1e39 to a float
    // would be undefined. A refused text leaves `value` as it was.
    if (!ParseDecimal(dx->m_pDlgWnd->GetDlgItemText(id), parsed) || parsed > FLT_MAX || parsed < -FLT_MAX)
        Refuse(dx, kNotANumber);
    else
        value = float(parsed);
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    if (dx->HasFailed())
        return;
    dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = dx->m_pDlgWnd->IsDlgButtonChecked(id);
    else
        dx->m_pDlgWnd->CheckDlgButton(id, value);
}

void DDX_Radio(CDataExchange* dx, int firstId, int& value)
{
    if (dx->HasFailed())
        return;
    dx->PrepareCtrl(firstId);
    const std::vector<int> group = RadioGroup(dx->m_pDlgWnd->Template(), firstId);
    if (dx->m_bSaveAndValidate) {
        value = -1;
        for (size_t index = 0; index < group.size(); ++index)
            if (dx->m_pDlgWnd->IsDlgButtonChecked(group[index]))
                value = int(index);
        return;
    }
    // A value outside the group, such as -1, clears all its radios.
    for (size_t index = 0; index < group.size(); ++index)
        dx->m_pDlgWnd->CheckDlgButton(group[index], int(index) == value ? 1 : 0);
}

} // namespace platform
