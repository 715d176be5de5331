#pragma once

#include <cstdint>

class CSorvex;
struct SorvexToolParameters;

// An effects-library tool: its effect in the chain, the blocks the runner
// streams the range in, and the words its messages use.
struct SorvexTool {
    // The class name the messages start with.
    const char* name;
    // The library's number of the effect.
    int32_t effectType;
    uint32_t outputFrames;   // what each round writes
    uint32_t maxInputFrames; // the most a round may pass to the chain
    uint32_t copyFrames;     // the chunk of the audio outside the range
    // Adds the effect to the sized chain with the record's parameters; false
    // when the chain refused it (the library has said why).
    bool (*addEffect)(CSorvex& chain, int32_t effectType, const SorvexToolParameters& parameters);
};

// Adds effect `type` with its init record and sets its parameter record;
// false when the chain refused it.
bool AddConfiguredEffect(CSorvex& chain, int32_t type, void* init, void* parameters);

extern const SorvexTool CHORUS_TOOL;
extern const SorvexTool FLANGE_TOOL;
extern const SorvexTool EQUALIZER_TOOL;
