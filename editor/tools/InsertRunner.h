#pragma once

#include <cstdint>
#include <functional>

class CEditorDoc;
class OperationProgress;
struct TempAudioFile;

// What an insert dialog edits, as its runner reads it.
struct InsertParameters {
    // Bytes to insert, whole frames.
    uint32_t length = 0;
    // At the begin marker, else at the tracking bar (the selection start).
    bool atBeginMarker = false;
};

// Writes `count` bytes of the insert, its bytes [offset, offset + count),
// to `out`; offsets are whole frames.
using InsertFill = std::function<void(uint8_t* out, uint32_t offset, uint32_t count)>;

// The message when the audio with the insert would not fit a file's 32-bit size.
inline constexpr const char* INSERT_TOO_LARGE_MESSAGE =
    "Sorry, the audio cannot grow past 4 GB.  Please insert less.";

// Writes the whole new work file of `doc` into `target`: the audio before
// the insertion point, the insert that `fill` makes, the rest of the audio;
// its peaks drawn, both files left unmapped. 171 done, 2172 cancelled (or
// the peaks not drawn), 2173 after a message naming `toolName`.
int RunInsert(const char* toolName, CEditorDoc& doc, const InsertParameters& parameters, const InsertFill& fill,
              TempAudioFile* target, OperationProgress* progress);
