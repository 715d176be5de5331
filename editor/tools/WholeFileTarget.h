#pragma once

#include <cstdint>
#include <string>

#include "platform/File.h"

class CEditorDoc;
class OperationProgress;
struct TempAudioFile;

// The output of a tool that makes a whole new work file: written from the
// front to the back into the document's scratch record B as a plain file,
// each write adding to the record's pcmSize, then given the document's
// format and its peak file. Every failure shows its message, naming the
// file and the tool, and gives RESULT_FAILED; the file closes however the
// run ends, and the document operation empties the record.
class WholeFileTarget {
public:
    // `toolName` opens the messages ("CPitchShiftDialog").
    WholeFileTarget(CEditorDoc& doc, const char* toolName);

    // Makes the record's pcm file anew and empty.
    int Create();
    // Appends `count` bytes.
    int Write(const void* bytes, uint32_t count);
    // Copies [first, last) of the work file unchanged, in chunks of
    // `chunkBytes`; after each, the progress moves to the work file
    // position reached / 100 and a cancel ends the copy with
    // RESULT_CANCELLED.
    int CopyFromWork(uint32_t first, uint32_t last, uint32_t chunkBytes, OperationProgress* progress);
    // Closes the file, gives the record the document's format, draws its
    // peak file (RESULT_CANCELLED when that does not succeed) and leaves
    // both files unmapped.
    int Finish(OperationProgress* progress);

private:
    int Failure(const char* text, const char* path, bool systemError);

    CEditorDoc& doc;
    TempAudioFile* record;
    std::string toolName;
    platform::File file;
};
