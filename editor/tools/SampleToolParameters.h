#pragma once

#include "FadeRamp.h"

// What a region tool's dialog edits, as its runner reads it. Each tool reads
// only its own fields; the rest keep their defaults.
struct SampleToolParameters {
    // SELECTED_AREA, ENTIRE_FILE or MARKER_AREA.
    int scope = 0;
    // The channels mute, invert and reverse work on; a mono document's one channel always.
    bool left = true;
    bool right = true;
    // Volume: the scale of each channel in percent; a mono document uses the first.
    double percent[2] = {100.0, 100.0};
    // Copy channel: the channel copied over the other, 0 left or 1 right.
    int copyFrom = 0;
    // Fade and pan: each channel's starting and ending volume and the slope.
    FadeRampParameters fade;
};
