#pragma once

#include <cstdint>

#include "../OutsideDecoders.h"

// Passes a decoder's progress to the caller as a percentage. The callback
// pumps the program's window messages, so it is called only when the whole
// percentage changes, not for every block decoded.
class ProgressReporter {
public:
    explicit ProgressReporter(DecoderProgress callback) : callback(callback) {}

    // False once the caller asked to stop.
    bool Report(uint64_t done, uint64_t total);

private:
    DecoderProgress callback;
    int lastPercent = -1;
};
