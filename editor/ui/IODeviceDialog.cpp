#include "IODeviceDialog.h"

#include <string>

#include "DialogResources.h"
#include "EditorApp.h"
#include "EditorConfig.h"
#include "Resource.h"
#include "platform/ComboBox.h"

CIODeviceDialog::CIODeviceDialog(EditorConfig& config, DeviceChoice& input, DeviceChoice& output,
                                 platform::CWnd* parent)
    : CDialog(LoadDialogResource(IDD_IO_DEVICE), parent), config(config), input(input), output(output)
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
    FillList(IDC_INPUT_DEVICE, platform::WaveDirection::Input, input, config.inputDevice);
    FillList(IDC_OUTPUT_DEVICE, platform::WaveDirection::Output, output, config.outputDevice);
    return 1;
}

// The list index is the device number. The device the settings file would
// store, when this machine lacks it (a card taken out, a file from another
// machine), gets an entry of its own after the others, so the user sees
// that it is missing rather than the default device standing in for it.
void CIODeviceDialog::FillList(int id, platform::WaveDirection direction, const DeviceChoice& choice,
                               int16_t current)
{
    auto* list = dynamic_cast<platform::CComboBox*>(GetDlgItem(id));
    if (!list)
        return;
    const int count = platform::WaveDeviceCount(direction);
    for (int device = 0; device < count; ++device)
        list->AddString(platform::WaveDeviceName(direction, device));
    const int remembered = DeviceToStore(choice, current);
    if (remembered >= 0 && remembered < count)
        list->SetCurSel(remembered);
    else
        list->SetCurSel(list->AddString(std::to_string(remembered) + " (not present)"));
}

void CIODeviceDialog::TakeChoice(int id, platform::WaveDirection direction, DeviceChoice* choice,
                                 int16_t* current) const
{
    const auto* list = dynamic_cast<const platform::CComboBox*>(GetDlgItem(id));
    const int chosen = list ? list->GetCurSel() : -1;
    if (chosen < 0 || chosen >= platform::WaveDeviceCount(direction))
        return;
    *current = int16_t(chosen);
    *choice = {int16_t(chosen), int16_t(chosen)};
}

void CIODeviceDialog::OnOkButton()
{
    TakeChoice(IDC_INPUT_DEVICE, platform::WaveDirection::Input, &input, &config.inputDevice);
    TakeChoice(IDC_OUTPUT_DEVICE, platform::WaveDirection::Output, &output, &config.outputDevice);
    EndDialog(platform::IDOK);
}
