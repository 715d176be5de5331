#pragma once

#include "Generic.h"

#include <cstdint>

#include "TempoTool.h"
#include "TempoToolParameters.h"

class CEditorDoc;
class OperationProgress;
struct TempAudioFile;

// Runs pitch shift or stretch/compress without its dialog: a whole new work
// file is written into `target`, the audio before the range under the
// parameters' scope unchanged, the range as the library makes it, the audio
// after it unchanged. The amount glides in a straight line from the initial
// to the final ratio over the range, set anew before every block the
// library is given. 171 done, 2172 cancelled, 2173 after a message (the
// library's report when it refused its set-up or a block).
OperationResult RunTempoTool(const TempoTool& tool, CEditorDoc& doc, const TempoToolParameters& parameters,
                 TempAudioFile* target, OperationProgress* progress);

// The ratio once `done` of the range's `total` bytes are consumed. The end
// of the range gives exactly `final`, which a straight line worked out in
// float may miss by a step.
float GlideRatio(float initial, float final, uint32_t done, float total);
// A ratio the library is given: within 0.5 to 2, the dialogs' range.
// Nothing (0, negative or not a number) gives the lowest.
float LimitedRatio(float ratio);

// Frames the library hands out per call.
inline constexpr uint32_t TEMPO_OUTPUT_BLOCK = 2048;
