#pragma once

#include "Generic.h"

#include <cstdint>

#include "platform/File.h"

class CEditorDoc;
class OperationProgress;
struct TempAudioFile;

// The output of a tool that writes a whole new work file: the audio before
// the range, the tool's range, the audio after it. The PCM file of the
// scratch record is made anew and written front to back with plain writes,
// each adding to the record's pcmSize; it is closed when the target goes.
//
// A file that cannot be made or written ends the run with a message naming
// its path and RESULT_FAILED, so a full disk never leaves a loop writing
// nothing.
class WholeFileTarget {
public:
    WholeFileTarget(TempAudioFile* record, const char* toolName, OperationProgress* progress);

    // Empties the record and makes its PCM file anew. RESULT_OK or RESULT_FAILED.
    OperationResult Create();
    // RESULT_OK or RESULT_FAILED.
    OperationResult Write(const void* bytes, uint32_t count);
    // Appends the work file's bytes [first, last) unchanged, `chunk` bytes at
    // a time; after each the progress stands at the source offset reached,
    // plus `shift` for a tool whose output has grown ahead of its source.
    // RESULT_OK, RESULT_CANCELLED or RESULT_FAILED.
    OperationResult CopyUnchanged(const uint8_t* work, uint32_t first, uint32_t last, uint32_t chunk, uint64_t shift = 0);
    // Moves the progress to `bytes` / 100; RESULT_CANCELLED when the user has cancelled.
    OperationResult Report(uint64_t bytes);
    // Closes the file, gives it the document's format, draws its peaks and
    // leaves both files unmapped. RESULT_OK, RESULT_CANCELLED when the peaks
    // were not drawn, or RESULT_FAILED after a message.
    OperationResult Finish(const CEditorDoc& doc);

private:
    OperationResult Failure(const char* text);

    TempAudioFile* record;
    const char* toolName;
    OperationProgress* progress;
    platform::File file;
};
