#pragma once

#include <cstdint>
#include <vector>

#include "platform/EncodeTypes.h"

namespace platform {

// Hands the working data to an encoder in blocks of interleaved 16-bit
// frames; 8-bit data is widened first ((x - 128) * 256), as the encoders
// take 16 bits alone. A trailing part frame is not encoded.
class PcmBlocks {
public:
    PcmBlocks(const PcmInput& input, int blockFrames);

    // False when the data is used up.
    bool Next();
    // Writable, as some encoder libraries take non-const buffers.
    int16_t* Samples() { return samples.data(); }
    int Frames() const { return frames; }
    // Bytes of the input taken so far.
    uint32_t BytesDone() const { return position; }

private:
    const PcmInput& input;
    int blockFrames;
    uint32_t position = 0;
    int frames = 0;
    std::vector<int16_t> samples;
};

// Empty when the format is one the encoders take; else why not.
std::string PcmInputProblem(const PcmInput& input);

} // namespace platform
