#pragma once

#include "SampleToolDialog.h"

// Exchanges the left and right channels of the range.
class CSwapDialog : public CSampleToolDialog {
public:
    CSwapDialog() = default;

protected:
    const char* ToolName() const override { return "CSwapDialog"; }
    int OutputSample(const uint8_t* range, uint32_t index, uint32_t frames, int channel) const override;
};
