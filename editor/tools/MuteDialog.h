#pragma once

#include "SampleToolDialog.h"

// Silences the checked channels of the range.
class CMuteDialog : public CSampleToolDialog {
public:
    CMuteDialog();

protected:
    const char* ToolName() const override { return "CMuteDialog"; }
    int OutputSample(const uint8_t* range, uint32_t index, uint32_t frames, int channel) const override;
};
