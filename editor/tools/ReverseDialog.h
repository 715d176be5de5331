#pragma once

#include "SampleToolDialog.h"

// Plays the checked channels of the range backwards; an unchecked channel stays in place.
class CReverseDialog : public CSampleToolDialog {
public:
    CReverseDialog();
};
