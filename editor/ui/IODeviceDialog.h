#pragma once

#include "platform/Dialog.h"
#include "platform/WaveDevices.h"

struct EditorConfig;

// The choice of the wave input and output devices. It edits the two device
// numbers of the settings in memory; they reach editor.cfg with the next
// write of the settings file.
class CIODeviceDialog : public platform::CDialog {
public:
    explicit CIODeviceDialog(EditorConfig& config, platform::CWnd* parent = nullptr);

protected:
    int OnInitDialog() override;

private:
    void OnOkButton();
    void FillList(int id, platform::WaveDirection direction, int stored);
    // The device the list names: its entry, or the stored number when the
    // entry is the one kept for a device this machine lacks.
    int ChosenDevice(int id, platform::WaveDirection direction, int stored) const;

    EditorConfig& config;
};
