#include "platform/testing/DialogDriver.h"

#include <QAbstractButton>

#include "platform/WindowEvents.h"

namespace platform::testing {

void DialogDriver::SetText(int id, const std::string& text)
{
    dialog.SetDlgItemText(id, text);
}

std::string DialogDriver::Text(int id) const
{
    return dialog.GetDlgItemText(id);
}

void DialogDriver::Check(int id, bool checked)
{
    dialog.CheckDlgButton(id, checked ? 1 : 0);
}

bool DialogDriver::IsChecked(int id) const
{
    return dialog.IsDlgButtonChecked(id) != 0;
}

bool DialogDriver::Press(int id)
{
    CWnd* control = dialog.GetDlgItem(id);
    auto* button = control ? qobject_cast<QAbstractButton*>(control->GetSafeHwnd()) : nullptr;
    if (!button || !button->isEnabled() || !button->isVisibleTo(button->window()))
        return false;
    button->click();
    return true;
}

void DialogDriver::PressEscape()
{
    WindowEvents::Key(dialog, VirtualKey::Escape);
}

void DialogDriver::PressReturn()
{
    WindowEvents::Key(dialog, VirtualKey::Return);
}

void DialogDriver::CloseBox()
{
    WindowEvents::Close(dialog);
}

bool DialogDriver::Exists(int id) const
{
    return dialog.GetDlgItem(id) != nullptr;
}

bool DialogDriver::IsEnabled(int id) const
{
    const CWnd* control = dialog.GetDlgItem(id);
    return control && control->IsWindowEnabled();
}

bool DialogDriver::IsVisible(int id) const
{
    const CWnd* control = dialog.GetDlgItem(id);
    return control && control->GetSafeHwnd()->isVisibleTo(control->GetSafeHwnd()->window());
}

} // namespace platform::testing
