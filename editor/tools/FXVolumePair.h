#pragma once

#include <cstdint>

// A left/right volume of a parameter dialog. Each channel holds its volume
// in one of two forms: the percent value when its percent-set flag is 1,
// else the dB value; the other form is then out of date. The range is in dB.
struct FXVolumePair {
    int32_t bHasEdits = 0;
    int32_t bHasSliders = 0;
    float dB[2] = {0.0f, 0.0f};
    float percent[2] = {100.0f, 100.0f};
    float minimum = -90.0f;
    float maximum = 10.0f;
    int32_t bPercentSet[2] = {0, 0};

    // The channel's volume in dB and in percent, whichever form it is held in.
    float Decibels(int channel) const;
    float Percent(int channel) const;

    // Switches the edits (and, with `sliders`, the own bars) on with the
    // usual range of -90 to +10 dB and both channels at `decibels`, held in dB.
    void StartAt(float decibels, bool sliders);
};
