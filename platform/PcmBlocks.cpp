/*
 * Checks that PCM input has a format the encoders take and converts it, block by block, to signed
 * 16-bit samples in one reused buffer. PcmInputProblem has to pass first, since Next divides by
 * the frame size, which the accepted formats keep above zero. Each Next overwrites the block
 * before it.
 */
#include "platform/PcmBlocks.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

uint32_t BlockAlign(const PcmInput& input)
{
    return uint32_t(input.channels) * uint32_t(input.bitsPerSample / 8);
}

} // namespace

std::string PcmInputProblem(const PcmInput& input)
{
    if (input.channels != 1 && input.channels != 2)
        return "The audio has " + std::to_string(input.channels) + " channels; only mono and stereo can be encoded.";
    if (input.bitsPerSample != 8 && input.bitsPerSample != 16)
        return "The audio has " + std::to_string(input.bitsPerSample) +
               " bits per sample; only 8 and 16 bits can be encoded.";
    if (input.sampleRate <= 0)
        return "The audio has no valid sample rate.";
    // A null pointer with zero bytes is accepted, as Next then returns false before reading
    // anything.
    if (input.data == nullptr && input.bytes != 0)
        return "The audio data is missing.";
    return {};
}

// The input is held by reference and must outlive this object.
PcmBlocks::PcmBlocks(const PcmInput& input, int blockFrames)
    : input(input), blockFrames(blockFrames), samples(size_t(blockFrames) * size_t(input.channels))
{
}

bool PcmBlocks::Next()
{
    const uint32_t align = BlockAlign(input);
    // Counts whole frames: in 16-bit stereo, at 4 bytes a frame, 10 bytes left give 2 frames.
    const uint32_t left = (input.bytes - position) / align;
    frames = int(std::min<uint32_t>(left, uint32_t(blockFrames)));
    if (frames == 0)
        return false;
    const uint8_t* in = input.data + position;
    const size_t count = size_t(frames) * size_t(input.channels);
    if (input.bitsPerSample == 8) {
        // 8-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < count; ++i)
            samples[i] = int16_t((int(in[i]) - 128) * 256);
    } else {
        // Joined low byte first whatever the machine's byte order: 0x34, 0x12 gives 0x1234.
        for (size_t i = 0; i < count; ++i)
            samples[i] = int16_t(uint16_t(in[2 * i] | (in[2 * i + 1] << 8)));
    }
    position += uint32_t(frames) * align;
    return true;
}

} // namespace platform
