#pragma once

#include "SampleToolDialog.h"

// Silences the checked channels of the range.
class CMuteDialog : public CSampleToolDialog {
public:
    CMuteDialog();
};
