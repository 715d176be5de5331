#pragma once

#include "SampleToolDialog.h"

// Scales the range by a percentage per channel.
class CVolumeDialog : public CSampleToolDialog {
public:
    CVolumeDialog();

protected:
    void FillToolParameters(SampleToolParameters& parameters) const override;
};
