#pragma once

#include "SampleToolDialog.h"

// Turns the checked channels of the range upside down.
class CInvertDialog : public CSampleToolDialog {
public:
    CInvertDialog();

protected:
    const char* ToolName() const override { return "CInvertDialog"; }
    int OutputSample(const uint8_t* range, uint32_t index, uint32_t frames, int channel) const override;
};
