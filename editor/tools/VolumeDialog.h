#pragma once

#include "SampleToolDialog.h"

// Scales the range by a percentage per channel.
class CVolumeDialog : public CSampleToolDialog {
public:
    CVolumeDialog();

protected:
    const char* ToolName() const override { return "CVolumeDialog"; }
    void BeginWalk() override;
    void OutputFrames(const uint8_t* range, uint8_t* out, uint32_t first, uint32_t count,
                      uint32_t frames) const override;

private:
    // Products are taken in extended precision, which here means double: a
    // 16-bit sample times a float percentage is exact in double, and the
    // division by 100 then rounds too little to move the result across a
    // whole number, so truncation gives what a long double product gives
    // (single precision put one sample value in a few thousand a step off).
    // The division bounds this walk, where the other tools only move
    // samples: with 256-bit vectors, where the processor has them, it keeps
    // pace with the memory. Both builds make the same operations with the
    // same rounding, so the same samples.
    __attribute__((target_clones("avx2", "default"))) void ScaleFrames(const uint8_t* range, uint8_t* out,
                                                                       uint32_t first, uint32_t count) const;

    double percent[2] = {100.0, 100.0};
};
