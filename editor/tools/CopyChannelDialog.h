#pragma once

#include "SampleToolDialog.h"

// Copies one channel of the range over the other.
class CCopyChannelDialog : public CSampleToolDialog {
public:
    CCopyChannelDialog();

    int FillParameters(FXParameters* parameters) override;

    int32_t m_bLeftToRight = 1;
    int32_t m_bRightToLeft = 0;

protected:
    int OnInitDialog() override;
    const char* ToolName() const override { return "CCopyChannelDialog"; }
    const char* ReopenText() const override { return "Failed to open read to target file: "; }
    void OutputFrames(const uint8_t* range, uint8_t* out, uint32_t first, uint32_t count,
                      uint32_t frames) const override;

private:
    void OnLeftToRight();
    void OnRightToLeft();
};
