#pragma once

#include <cstdint>

// The initial and final ratio of stretch/compress, shown with four decimals.
struct FXRatioPair {
    int32_t bPresent = 0;
    float value[2] = {1.0f, 1.0f};
    float minimum = 0.0f;
    float maximum = 0.0f;
    int32_t bHasSliders = 0;
};
