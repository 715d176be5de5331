#pragma once

// Marks the one C function each decoder library exports; everything else
// in the libraries is hidden.
#define OUTSIDE_EXPORT extern "C" __attribute__((visibility("default")))
