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
    int OutputSample(const uint8_t* range, uint32_t index, uint32_t frames, int channel) const override;

private:
    void OnLeftToRight();
    void OnRightToLeft();
};
