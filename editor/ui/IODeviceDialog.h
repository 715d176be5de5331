#pragma once

#include "EditorConfigFile.h"
#include "platform/Dialog.h"
#include "platform/WaveDevices.h"

// The choice of the wave input and output devices. It edits the two device
// numbers of the settings in memory, and with them what the next write of
// the settings file stores: a stored device this machine lacks stays stored
// until the user picks another.
class CIODeviceDialog : public platform::CDialog {
public:
    CIODeviceDialog(EditorConfig& config, DeviceChoice& input, DeviceChoice& output, platform::CWnd* parent = nullptr);

protected:
    int OnInitDialog() override;

private:
    void OnOkButton();
    void FillList(int id, platform::WaveDirection direction, const DeviceChoice& choice, int16_t current);
    // Takes the list's device unless it still shows the missing one.
    void TakeChoice(int id, platform::WaveDirection direction, DeviceChoice* choice, int16_t* current) const;

    EditorConfig& config;
    DeviceChoice& input;
    DeviceChoice& output;
};
