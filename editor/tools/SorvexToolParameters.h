#pragma once

#include "SorvexRecords.h"

// What an effects-library tool's dialog edits, as its runner reads it: the
// scope and the library's own parameter record of the tool's effect. Each
// tool reads only its own record; the other stays zero-filled.
struct SorvexToolParameters {
    // SELECTED_AREA, ENTIRE_FILE or MARKER_AREA.
    int scope = 0;
    // Chorus and flange: gains, delays and the oscillator per channel.
    Sorvex_Phaser_Parameters phaser{};
    // Equalizer: the gain of each band per channel and the slope.
    Sorvex_Equalizer_Parameters equalizer{};
};
