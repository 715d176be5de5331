#include "TempoTool.h"
#include "quenlit.h"

namespace {

// The library is given the inverse of the dialog's ratio, as the pair
// values the dialog stores are.
void SetPitchRatio(CQuenlit& engine, float ratio)
{
    engine.SetPitch(1.0f / ratio);
}

} // namespace

const TempoTool PITCH_SHIFT_TOOL{"CPitchShiftDialog", &SetPitchRatio};
