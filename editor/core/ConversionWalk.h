#pragma once

#include <cstdint>

#include "AudioFormat.h"

class OperationProgress;

// One conversion pass: the source bytes in their format, and the target
// bytes the pass may write (zero-filled by the caller, whole target frames).
struct ConversionPass {
    const uint8_t* source = nullptr;
    uint32_t sourceSize = 0;
    AudioFormat from;
    uint8_t* target = nullptr;
    uint32_t targetSize = 0;
    AudioFormat to;
    int mixToMono = 0;
};

// Walks the source frame by frame (a cut last frame is never read), writing
// converted frames while they start below targetSize and dropping the rest;
// a shortfall leaves the target's zero bytes at its end. Reports the source
// position each time it reaches or passes a multiple of 8192 bytes and stops
// there when Cancel is pressed. Both formats must be convertible. RESULT_OK or
// RESULT_CANCELLED.
int WalkConversion(const ConversionPass& pass, OperationProgress* progress);
