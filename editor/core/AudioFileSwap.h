#pragma once

#include <string>
#include <utility>
#include <vector>

#include "TempAudioFile.h"

// The messages of one caller, one per step that can fail.
struct SwapMessages {
    const char* close; // the records' maps could not be closed
    const char* move;  // a file could not be renamed (the system's text follows)
    const char* map;   // the target could not be mapped with its new files
};

// Puts the files of `incoming` in place of the target's by renames within
// the run temp folder, so the target's audio is never destroyed before its
// replacement is in place: its old files are set aside under a second name
// until Commit deletes them, and Rollback brings back both records, their
// files and their maps exactly as they were. A begun swap is either
// committed or rolled back before the records are used again.
class AudioFileSwap {
public:
    AudioFileSwap() = default;
    AudioFileSwap(const AudioFileSwap&) = delete;
    AudioFileSwap& operator=(const AudioFileSwap&) = delete;

    // Afterwards the target holds the incoming files, sizes and format and is
    // mapped for reading (both files), and `incoming` keeps its paths with
    // both sizes 0, as MoveAudioFile leaves it. On failure the step's message
    // has been shown, everything is rolled back and RESULT_FAILED returned.
    int Begin(TempAudioFile* incoming, TempAudioFile* target, const SwapMessages& messages);
    // Deletes the target's old files (a failed delete leaves them to the
    // purge of the run folder).
    void Commit();
    // False, after a message, when a file could not be put back.
    bool Rollback();
    bool IsPending() const { return target != nullptr; }

private:
    bool Move(const std::string& from, const std::string& to);
    bool CloseBoth();

    TempAudioFile* incoming = nullptr;
    TempAudioFile* target = nullptr;
    TempAudioFile incomingBefore;
    TempAudioFile targetBefore;
    bool incomingWasMapped = false;
    bool targetWasMapped = false;
    const SwapMessages* messages = nullptr;
    std::vector<std::pair<std::string, std::string>> moves;
    std::vector<std::string> asides;
};
