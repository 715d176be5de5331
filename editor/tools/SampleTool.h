#pragma once

#include <cstdint>

struct SampleBlock;

// A region tool's frame-by-frame work and the words its messages use; the
// runner walks the range through `outputFrames`.
struct SampleTool {
    // The class name the messages start with.
    const char* name;
    // The message when the output cannot be mapped again for reading.
    const char* reopenText;
    // Reverse counts progress from the output offset, the others from the source position.
    bool countsFromOutput;
    // Writes output frames [first, first + count) of the block to `out`,
    // which is where output frame `first` goes.
    void (*outputFrames)(const SampleBlock& block, uint8_t* out, uint32_t first, uint32_t count);
};

extern const SampleTool VOLUME_TOOL;
extern const SampleTool MUTE_TOOL;
extern const SampleTool INVERT_TOOL;
extern const SampleTool REVERSE_TOOL;
extern const SampleTool SWAP_TOOL;
extern const SampleTool COPY_CHANNEL_TOOL;
extern const SampleTool FADE_TOOL;
