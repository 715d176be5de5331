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
    void FillToolParameters(SampleToolParameters& parameters) const override;

private:
    void OnLeftToRight();
    void OnRightToLeft();
};
