#pragma once

#include <cstdint>

#include "AudioFormat.h"
#include "platform/FileMapping.h"

class OperationProgress;

// One conversion pass: the source file's bytes in their format, and the
// target file the pass writes (its bytes reserved and zero by the caller,
// whole target frames). Both go through reads and writes of a few hundred
// kilobytes, not through views: on a virtual machine that shadows the page
// tables, the first touch of each page of a fresh view costs several times
// its conversion.
struct ConversionPass {
    platform::FileHandle source = nullptr;
    uint32_t sourceSize = 0;
    AudioFormat from;
    platform::FileHandle target = nullptr;
    uint32_t targetSize = 0;
    AudioFormat to;
    int mixToMono = 0;
};

// Walks the source frame by frame (a cut last frame is never read), writing
// converted frames while they start below targetSize and dropping the rest;
// a shortfall leaves the target's zero bytes at its end. Reports the source
// position each time it reaches or passes a multiple of 8192 bytes and stops
// there when Cancel is pressed. Both formats must be convertible.
// RESULT_OK, RESULT_CANCELLED, or RESULT_FAILED when a read or a write
// failed (the last error then tells why, `*readFailed` which).
int WalkConversion(const ConversionPass& pass, OperationProgress* progress, bool* readFailed);
