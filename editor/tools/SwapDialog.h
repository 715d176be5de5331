#pragma once

#include "SampleToolDialog.h"

// Exchanges the left and right channels of the range.
class CSwapDialog : public CSampleToolDialog {
public:
    CSwapDialog();
};
