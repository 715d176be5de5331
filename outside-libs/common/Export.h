#pragma once

// Marks the C functions each outside library exports; everything else
// in the libraries is hidden.
#define OUTSIDE_EXPORT extern "C" __attribute__((visibility("default")))
