#pragma once

#include "EchoToolParameters.h"

class CEditorDoc;
class OperationProgress;
struct TempAudioFile;

// Runs the echo, reverb or multi voice without its dialog: the range of
// `doc`'s work file under the scope is written, every pass mixed in, into
// `target` with its peak file, both left mapped for reading. `toolName`
// (the dialog's class name) starts the failure messages.
// 171 done, 2172 cancelled (or the peaks not built), 2173 after a message.
int RunEchoTool(CEditorDoc& doc, const EchoToolParameters& parameters, TempAudioFile* target,
                OperationProgress* progress, const char* toolName);
