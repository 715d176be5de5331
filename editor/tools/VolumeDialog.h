#pragma once

#include "SampleToolDialog.h"

// Scales the range by a percentage per channel.
class CVolumeDialog : public CSampleToolDialog {
public:
    CVolumeDialog();

protected:
    const char* ToolName() const override { return "CVolumeDialog"; }
    void BeginWalk() override;
    int OutputSample(const uint8_t* range, uint32_t index, uint32_t frames, int channel) const override;

private:
    float percent[2] = {100.0f, 100.0f};
};
