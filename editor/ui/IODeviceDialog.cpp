#include "IODeviceDialog.h"

#include <string>

#include "DialogResources.h"
#include "EditorApp.h"
#include "EditorConfig.h"
#include "Resource.h"
#include "platform/ComboBox.h"

CIODeviceDialog::CIODeviceDialog(EditorConfig& config, platform::CWnd* parent)
    : CDialog(LoadDialogResource(IDD_IO_DEVICE), parent), config(config)
{
    MapCommand(IDC_OK_BUTTON, [this] { OnOkButton(); });
    MapCommand(IDC_IO_DEVICE_CANCEL, [this] { OnCancel(); });
}

int CIODeviceDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The input device may change under the level meter.
    if (CEditorApp* app = AfxGetApp())
        app->StopInputMonitoring();
    FillList(IDC_INPUT_DEVICE, platform::WaveDirection::Input, config.inputDevice);
    FillList(IDC_OUTPUT_DEVICE, platform::WaveDirection::Output, config.outputDevice);
    return 1;
}

// The list index is the device number. A stored device this machine lacks
// (a card taken out, a settings file from another machine) gets an entry
// of its own after the others, so it is not silently replaced by device 0.
void CIODeviceDialog::FillList(int id, platform::WaveDirection direction, int stored)
{
    auto* list = dynamic_cast<platform::CComboBox*>(GetDlgItem(id));
    if (!list)
        return;
    const int count = platform::WaveDeviceCount(direction);
    for (int device = 0; device < count; ++device)
        list->AddString(platform::WaveDeviceName(direction, device));
    if (stored >= 0 && stored < count) {
        list->SetCurSel(stored);
        return;
    }
    list->SetCurSel(list->AddString(std::to_string(stored) + " (not present)"));
}

int CIODeviceDialog::ChosenDevice(int id, platform::WaveDirection direction, int stored) const
{
    const auto* list = dynamic_cast<const platform::CComboBox*>(GetDlgItem(id));
    const int chosen = list ? list->GetCurSel() : -1;
    if (chosen < 0 || chosen >= platform::WaveDeviceCount(direction))
        return stored;
    return chosen;
}

void CIODeviceDialog::OnOkButton()
{
    config.inputDevice = int16_t(ChosenDevice(IDC_INPUT_DEVICE, platform::WaveDirection::Input, config.inputDevice));
    config.outputDevice =
        int16_t(ChosenDevice(IDC_OUTPUT_DEVICE, platform::WaveDirection::Output, config.outputDevice));
    EndDialog(platform::IDOK);
}
