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
