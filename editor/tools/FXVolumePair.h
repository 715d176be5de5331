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

    // A pair with edits over -90..+10 dB, both channels at `decibels` in dB form.
    static FXVolumePair EditedInDecibels(float decibels);
};
