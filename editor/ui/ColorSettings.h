#pragma once

#include <cstdint>

#include "platform/Dialog.h"

// Picks, by name from the application's colour table, the colours of the
// waveform body, its outline and the markers. OK puts the three indexes in
// the settings in memory; they reach editor.cfg with its next write.
class CColorSettings : public platform::CDialog {
public:
    explicit CColorSettings(platform::CWnd* parent = nullptr);

    int16_t body = 0;
    int16_t outline = 0;
    int16_t marker = 0;

protected:
    int OnInitDialog() override;
    void OnOK() override;

private:
    void FillList(int id, int16_t selected);
    int16_t Selection(int id, int16_t current) const;

    int ready = 0;
};
