#pragma once

#include "SampleToolDialog.h"

// Turns the checked channels of the range upside down.
class CInvertDialog : public CSampleToolDialog {
public:
    CInvertDialog();
};
