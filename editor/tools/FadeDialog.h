#pragma once

#include "SampleToolDialog.h"

// Fade and pan: each channel's gain moves from its starting to its ending
// volume along a linear or logarithmic slope; different ramps on the two
// channels pan.
class CFadeDialog : public CSampleToolDialog {
public:
    CFadeDialog();

protected:
    void OnOK() override;
    void AddDefaultPresets(platform::CListBox* list) override;
    void FillToolParameters(SampleToolParameters& parameters) const override;
};
