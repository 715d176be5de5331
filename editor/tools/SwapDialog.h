#pragma once

#include "SampleToolDialog.h"

// Exchanges the left and right channels of the range.
class CSwapDialog : public CSampleToolDialog {
public:
    CSwapDialog();

protected:
    const char* ToolName() const override { return "CSwapDialog"; }
    void OutputFrames(const uint8_t* range, uint8_t* out, uint32_t first, uint32_t count,
                      uint32_t frames) const override;
};
