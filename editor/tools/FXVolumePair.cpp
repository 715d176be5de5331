/*
 * Converts a channel's volume on demand, reading only the form its percent-set flag marks as
 * current.
 */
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

FXVolumePair FXVolumePair::EditedInDecibels(float decibels)
{
    FXVolumePair pair;
    pair.bHasEdits = 1;
    for (int channel = 0; channel < 2; ++channel) {
        pair.dB[channel] = decibels;
        // The flags stay 0, so this percent is only a matching copy; Percent() works from dB until
        // a flag is set.
        DecibelsToPercent(decibels, &pair.percent[channel]);
    }
    return pair;
}

float FXVolumePair::Percent(int channel) const
{
    if (bPercentSet[channel])
        return percent[channel];
    float value = 0.0f;
    DecibelsToPercent(dB[channel], &value);
    return value;
}
