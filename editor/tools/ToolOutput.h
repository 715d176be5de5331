#pragma once

#include "Generic.h"

class CEditorDoc;
class OperationProgress;
struct TempAudioFile;

// The steps every tool takes on its output in scratch record B.

// "<tool> - Perform Action: <text><path>" in an information box; RESULT_FAILED.
OperationResult ToolFailure(const char* toolName, const char* text, const char* path);

// The output's PCM is written and closed: it takes the document's format,
// its PCM is mapped for reading and its peaks drawn and mapped for reading.
// RESULT_OK; RESULT_CANCELLED when the peaks were not drawn (a failed
// drawing has said why); RESULT_FAILED after the message of `mapText` with
// the path that could not be mapped.
OperationResult MapToolOutput(TempAudioFile* target, const CEditorDoc& doc, OperationProgress* progress, const char* toolName,
                  const char* mapText);
