#pragma once

#include <cstdint>

// A left/right value of a parameter dialog with its range (delay, LFO,
// decline, frequency, phase).
struct FXValuePair {
    int32_t bPresent = 0;
    float value[2] = {0.0f, 0.0f};
    float minimum = 0.0f;
    float maximum = 0.0f;

    // A shown pair over its range, both channels at `start`.
    static FXValuePair Present(float minimum, float maximum, float start)
    {
        return {1, {start, start}, minimum, maximum};
    }
};
