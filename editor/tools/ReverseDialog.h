#pragma once

#include "SampleToolDialog.h"

// Plays the checked channels of the range backwards; an unchecked channel stays in place.
class CReverseDialog : public CSampleToolDialog {
public:
    CReverseDialog();

protected:
    const char* ToolName() const override { return "CReverseDialog"; }
    bool CountsFromOutput() const override { return true; }
    void OutputFrames(const uint8_t* range, uint8_t* out, uint32_t first, uint32_t count,
                      uint32_t frames) const override;
};
