#pragma once

#include "SampleToolDialog.h"

// Silences the checked channels of the range.
class CMuteDialog : public CSampleToolDialog {
public:
    CMuteDialog();

protected:
    const char* ToolName() const override { return "CMuteDialog"; }
    void OutputFrames(const uint8_t* range, uint8_t* out, uint32_t first, uint32_t count,
                      uint32_t frames) const override;
};
