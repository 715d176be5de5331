#pragma once

#include "SampleToolDialog.h"

// Plays the checked channels of the range backwards; an unchecked channel stays in place.
class CReverseDialog : public CSampleToolDialog {
public:
    CReverseDialog();

protected:
    const char* ToolName() const override { return "CReverseDialog"; }
    bool CountsFromOutput() const override { return true; }
    int OutputSample(const uint8_t* range, uint32_t index, uint32_t frames, int channel) const override;
};
