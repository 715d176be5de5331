#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The working PCM data an encoder reads, as the document holds it:
// interleaved frames, 8-bit unsigned or 16-bit signed little-endian.
struct PcmInput {
    const uint8_t* data = nullptr;
    uint32_t bytes = 0;
    int channels = 0;      // 1 or 2
    int bitsPerSample = 0; // 8 or 16
    int sampleRate = 0;
};

// Called after each block with the bytes of input encoded so far; returning
// false stops the encode (a cancel).
using EncodeProgress = std::function<bool(uint32_t bytesDone)>;

enum class EncodeStatus { Ok, Cancelled, Failed };

struct EncodeOutcome {
    EncodeStatus status = EncodeStatus::Failed;
    std::string message; // what to show the user when Failed
    int systemError = 0; // the system's reason, when a file call failed
};

} // namespace platform
