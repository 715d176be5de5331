#pragma once

#include "Generic.h"

#include "SorvexTool.h"
#include "SorvexToolParameters.h"

class CEditorDoc;
class OperationProgress;
struct TempAudioFile;

// Runs an effects-library tool without its dialog: a whole new work file is
// written into `target`, the audio before the range under the parameters'
// scope unchanged, the range through a chain of the tool's one effect, the
// audio after it unchanged, its peaks drawn. The chain lives for one run;
// 8-bit audio is widened to 16 bits for the library and narrowed after it.
// 171 done, 2172 cancelled, 2173 after a message.
OperationResult RunSorvexTool(const SorvexTool& tool, CEditorDoc& doc, const SorvexToolParameters& parameters,
                  TempAudioFile* target, OperationProgress* progress);
