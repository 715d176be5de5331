#pragma once

#include <cstdint>

#include "MixPaste.h"

class CEditorDoc;
class OperationProgress;
struct TempAudioFile;

// Writes the clipboard `source` (in the document's format, mapped for
// reading) mixed into `doc`'s audio from byte `start` into `target`, as
// long as the clipboard, with its peaks; both left mapped for reading.
// 171 done, 2172 cancelled (or the peaks not drawn), 2173 after a message.
int RunMixPaste(CEditorDoc& doc, const MixPasteParameters& parameters, uint32_t start, TempAudioFile* source,
                TempAudioFile* target, OperationProgress* progress);
