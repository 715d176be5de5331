#pragma once

class CQuenlit;

// A tempo-library tool: how a ratio is given to the library, and the words
// its messages use.
struct TempoTool {
    // The class name the messages start with.
    const char* name;
    // Gives the library the amount for a ratio: SetPitch or SetTempo.
    void (*applyRatio)(CQuenlit& engine, float ratio);
};

extern const TempoTool PITCH_SHIFT_TOOL;
extern const TempoTool STRETCH_COMPRESS_TOOL;
