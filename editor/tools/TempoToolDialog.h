#pragma once

#include <cstdint>

#include "FXDialog.h"

class CQuenlit;
struct TempoStream;
struct ToolByteRange;

// The tools that hand the Apply To range to the tempo library: pitch shift
// and stretch/compress. Each writes a whole new work file into the
// document's scratch file B: the audio before the range unchanged, the
// range as the library makes it, the audio after the range unchanged. The
// amount glides in a straight line from the initial to the final ratio
// over the range, set anew before every block the library is given.
class CTempoToolDialog : public CFXDialog {
public:
    explicit CTempoToolDialog(int templateId);

    // 171 done, 2172 cancelled, 2173 after a message (the library's report
    // when it refused its set-up or a block).
    int PerformAction(OperationProgress* progress) override;

    // The ratio once `done` of the range's `total` bytes are consumed. The
    // end of the range gives exactly `final`, which a straight line worked
    // out in float may miss by a step.
    static float GlideRatio(float initial, float final, uint32_t done, float total);
    // A ratio the library is given: within 0.5 to 2, the dialogs' range.
    // Nothing (0, negative or not a number) gives the lowest.
    static float LimitedRatio(float ratio);

    // Frames the library hands out per call.
    static constexpr uint32_t OUTPUT_BLOCK = 2048;

protected:
    // The class name the messages start with.
    virtual const char* ToolName() const = 0;
    virtual float InitialRatio() const = 0;
    virtual float FinalRatio() const = 0;
    // Gives the library the amount for a ratio: SetPitch or SetTempo.
    virtual void ApplyRatio(CQuenlit& engine, float ratio) const = 0;

private:
    int StreamRange(TempoStream& s, const ToolByteRange& r, float initial, float final) const;
    int Failure(const char* text) const;
};
