#pragma once

#include "FlangeDialog.h"

// The chorus: the flange's effect with delays of 10 to 60 ms and a slower
// oscillator, which thickens the sound instead of sweeping it.
class CChorusDialog : public CFlangeDialog {
public:
    CChorusDialog();

protected:
    void AddDefaultPresets(platform::CListBox* list) override;
};
