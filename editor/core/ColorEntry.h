#pragma once

#include "platform/Geometry.h"

// A named waveform colour; the settings keep indexes into the application's
// table of them.
struct ColorEntry {
    char name[64]; // zero-terminated
    platform::ColorRef color;
};
