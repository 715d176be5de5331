#pragma once

#include <cstdint>

#include "Generic.h"
#include "platform/FileMapping.h"

class OperationProgress;

// One piece of audio the editor holds: a headerless PCM work file ("pcm") and
// its peak file ("pek") in the run temp folder, both read and written only
// through mapped views. The sizes here are authoritative: a file on disk may
// be longer, and its extra bytes are never read. The format lives only here.
//
// Peak file: one block per 32 frames of two bytes per channel, left first:
// the largest sample (0..127) and the magnitude of the most negative one
// (0..128), samples reduced to -128..127 (8-bit minus 128, 16-bit divided by
// 256 toward zero). A block closes after each frame whose index is a non-zero
// multiple of 32, so the first covers 33 frames and the frames after the last
// multiple of 32 have none: N frames give floor((N - 1) / 32) blocks.
struct TempAudioFile {
    int16_t channels = 0;
    int16_t bitsPerSample = 0;
    int32_t sampleRate = 0;
    char pcmPath[MAX_PATH_CHARS] = {};
    uint32_t pcmSize = 0;
    platform::FileHandle pcmFile = nullptr;
    platform::MappingHandle pcmMapping = nullptr;
    uint8_t* pcmView = nullptr;
    char peakPath[MAX_PATH_CHARS] = {};
    uint32_t peakSize = 0;
    platform::FileHandle peakFile = nullptr;
    platform::MappingHandle peakMapping = nullptr;
    int8_t* peakView = nullptr;
};

// Mapping modes of DocMemMapFile.
inline constexpr int MAP_READ = 0;
inline constexpr int MAP_WRITE = 1;
// "which" selectors besides BOTH_FILES.
inline constexpr int PCM_FILE = 0;
inline constexpr int PEAK_FILE = 1;

// The run temp folder the records' files are made in; the application sets
// it when it has created the folder.
void SetRunTempFolder(const char* folder);
const char* GetRunTempFolder();

// Creates "folder/stem_n.ext" empty for the first n whose file does not
// exist yet and writes its path into `outPath` (MAX_PATH_CHARS). 1 or 0.
int CreateUniqueFile(const char* folder, const char* stem, const char* ext, char* outPath);

// Zeroes format and sizes and creates the record's two empty files in the
// run temp folder. A record is set up once, before any other use. 171 or 2173.
int SetupTempAudioFile(TempAudioFile* file, const char* stem);

// Maps the selected files at their recorded sizes (MAP_READ or MAP_WRITE;
// a write map recreates the file with exactly that many zero bytes). A file
// of size 0 is skipped. On failure nothing this call opened stays open and
// the fields it would have set stay null. 171 or 2173.
int DocMemMapFile(TempAudioFile* file, int which, int mode);

// Unmaps and closes the selected files. 1 or OEC_OPERATION_FAILED.
int CloseMemMapFile(TempAudioFile* file, int which);

// True while any of the handles of one file (PCM_FILE or PEAK_FILE) is open.
bool IsTempAudioFileMapped(const TempAudioFile* file, int which);

// Closes whatever is mapped; unless `keepFiles`, also empties and deletes
// both files and sets both sizes to 0. 171 or 2173.
int CleanupTempAudioFile(TempAudioFile* file, int keepFiles);

// Renames the source's files over the destination's and passes sizes and
// format on; the source keeps its paths with both sizes 0. Neither record
// may be mapped. On failure both records still describe what is on disk.
// 1 or 0.
int MoveAudioFile(TempAudioFile* src, TempAudioFile* dst);

bool IsSameAudioFormat(const TempAudioFile* a, const TempAudioFile* b);

// Rewrites the peak file from the PCM data and sets peakSize; the PCM file
// must be mapped (its data is read through the handle the mapping holds), the
// peak file must not be. 171, RESULT_CANCELLED (the blocks written so far
// stay) or 2173.
int DrawPeakFile(TempAudioFile* file, OperationProgress* progress);
