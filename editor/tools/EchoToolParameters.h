#pragma once

#include "EchoPasses.h"

// What the echo, reverb and multi voice dialogs edit, as their runner reads
// it: the Apply To scope and the passes' levels (in percent), delays,
// declines and voices.
struct EchoToolParameters {
    // SELECTED_AREA, ENTIRE_FILE or MARKER_AREA.
    int scope = 0;
    EchoPassParameters passes;
};
