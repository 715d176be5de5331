#pragma once

#include "Generic.h"

// What installing an imported work file in a document answers. The numbers
// are the program's own, and the failure's is true as an int: the type has
// no truth value, so no caller can take a failure for a success.
enum class OpenOutcome : int {
    // Not installed: its message has been shown, or the peaks were cancelled.
    NotOpened = 0,
    Opened = 1,
    // The peaks could not be mapped; the message has been shown.
    Failed = RESULT_FAILED,
};
