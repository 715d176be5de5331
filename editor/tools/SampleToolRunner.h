#pragma once

#include "Generic.h"

#include "SampleTool.h"
#include "SampleToolParameters.h"

class CEditorDoc;
class OperationProgress;
struct TempAudioFile;

// Runs a region tool without its dialog: the range of `doc`'s work file
// under the parameters' scope is written, changed, into `target` with its
// peak file, both left mapped for reading, for the document operation to
// keep the undo copy and write it over the range.
// 171 done, 2172 cancelled (or the peaks not built), 2173 after a message.
OperationResult RunSampleTool(const SampleTool& tool, CEditorDoc& doc, const SampleToolParameters& parameters,
                  TempAudioFile* target, OperationProgress* progress);
