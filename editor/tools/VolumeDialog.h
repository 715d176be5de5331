#pragma once

#include "SampleToolDialog.h"

// Scales the range by a percentage per channel.
class CVolumeDialog : public CSampleToolDialog {
public:
    CVolumeDialog();

protected:
    const char* ToolName() const override { return "CVolumeDialog"; }
    void BeginWalk() override;
    void OutputFrames(const uint8_t* range, uint8_t* out, uint32_t first, uint32_t count,
                      uint32_t frames) const override;

private:
    float percent[2] = {100.0f, 100.0f};
};
