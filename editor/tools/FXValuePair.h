#pragma once

#include <cstdint>

// A left/right value of a parameter dialog with its range (delay, LFO,
// decline, frequency, phase).
struct FXValuePair {
    int32_t bPresent = 0;
    float value[2] = {0.0f, 0.0f};
    float minimum = 0.0f;
    float maximum = 0.0f;
};
