#include "FXVolumePair.h"

#include "Generic.h"

float FXVolumePair::Decibels(int channel) const
{
    if (!bPercentSet[channel])
        return dB[channel];
    float value = 0.0f;
    PercentToDecibels(percent[channel], &value);
    return value;
}

float FXVolumePair::Percent(int channel) const
{
    if (bPercentSet[channel])
        return percent[channel];
    float value = 0.0f;
    DecibelsToPercent(dB[channel], &value);
    return value;
}

void FXVolumePair::StartAt(float decibels, bool sliders)
{
    bHasEdits = 1;
    bHasSliders = sliders ? 1 : 0;
    minimum = -90.0f;
    maximum = 10.0f;
    for (int channel = 0; channel < 2; ++channel) {
        dB[channel] = decibels;
        DecibelsToPercent(decibels, &percent[channel]);
        bPercentSet[channel] = 0;
    }
}
