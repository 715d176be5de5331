#pragma once

#include "TempoToolDialog.h"

// Changes the length of the range without changing its pitch: the ratio is
// output length / input length (0.75 makes the range a quarter shorter),
// gliding from the initial ratio (pair 8 left) to the final (pair 8 right).
class CStretchCompressDialog : public CTempoToolDialog {
public:
    CStretchCompressDialog();

protected:
    float InitialRatio() const override { return m_ratio.value[0]; }
    float FinalRatio() const override { return m_ratio.value[1]; }
    void AddDefaultPresets(platform::CListBox* list) override;
};
