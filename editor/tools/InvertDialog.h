#pragma once

#include "SampleToolDialog.h"

// Turns the checked channels of the range upside down.
class CInvertDialog : public CSampleToolDialog {
public:
    CInvertDialog();

protected:
    const char* ToolName() const override { return "CInvertDialog"; }
    void OutputFrames(const uint8_t* range, uint8_t* out, uint32_t first, uint32_t count,
                      uint32_t frames) const override;
};
