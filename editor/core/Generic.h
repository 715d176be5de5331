#pragma once

#include <cstdint>
#include <string>

// What an operation, a tool's runner or a document routine answers. The
// values are the program's own numbers and read as an int wherever one is
// expected; a function that returns one says so in its type.
enum OperationResult : int {
    RESULT_OK = 171,
    RESULT_CANCELLED = 2172,
    RESULT_FAILED = 2173,
};
// A code from a routine that still answers in an int, its number kept as
// it is (an enum of fixed type holds every int).
constexpr OperationResult AsResult(int code)
{
    return OperationResult(code);
}
inline constexpr int OEC_OPERATION_FAILED = 2132;
inline constexpr int OEC_USER_CANCELLED = 2133;
inline constexpr int NOTHING_TO_DO = 2184;
inline constexpr int FIRST_TIME = 142;
// Selector for "which file" arguments and the first-run permission.
inline constexpr int BOTH_FILES = 2160;

// Paths are fixed buffers of this many characters, terminator included.
inline constexpr int MAX_PATH_CHARS = 260;

// Paths and formats. Paths use '/' as their separator; every out buffer
// holds MAX_PATH_CHARS (a format code 4), and longer results are cut.
int GetProgramFolder(char* out);
int GetFolderPart(const char* path, char* out);
void GetFileNamePart(const char* path, char* out);
void GetExtensionPart(const char* path, char* out);
void GetFileBaseName(const char* path, char* out);
void GetFormatCode(const char* path, char* outCode);
int IsFolderWritable(const char* folder);
// True for the system errors of a write that found no room: a full disk or
// a used-up quota.
bool IsDiskFullError(int error);

// Samples.
int8_t Clamp8BitSample(int32_t value);
int16_t Clamp16BitSample(int32_t value);
int ConvertSamples(int16_t inputBits, int16_t outputBits, int16_t channels, const void* input, void* output,
                   uint32_t inputBytes);

// Units.
void RatioToSemitones(float ratio, float* semitones);
void SemitonesToRatio(float semitones, float* ratio);
void PercentToDecibels(float percent, float* decibels);
void DecibelsToPercent(float decibels, float* percent);

// Times. Time texts need 16 characters; a rate of 0 gives "0".
void FormatTimeText(uint32_t bytes, uint32_t bytesPerSecond, char* out);
void FormatTimeOrSamples(uint32_t bytes, uint32_t bytesPerSecond, char* out, int mode, int16_t channels,
                         int16_t bytesPerSample);
std::string GetTimeStamp();

// Wave devices (numbered as platform/WaveDevices.h says). A probe says 0
// only when the device refuses the format itself.
int IsOutputFormatSupported(int16_t deviceId, int32_t sampleRate, int16_t bits, int16_t channels);
int IsInputFormatSupported(int16_t deviceId, int32_t sampleRate, int16_t bits, int16_t channels);
void ReportWaveError(int errorCode, const char* localFunction, const char* waveFunction);

// Shell and messages. OpenInBrowser returns above 32 on success, else the
// shell's failure code. ReportError returns the report box's answer when
// it is not OK, else 1 after the copy or the answer of the failed step's box.
// A target beginning "http" or "mail" is its own address; any other names
// a document of the program folder, opened as a file URL (a missing one
// gives 2 and opens nothing). OpenInBrowser waits for the opener's answer:
// call it off the GUI thread, as LinkOpener does.
int OpenInBrowser(const char* target);
std::string LinkAddress(const char* target);
void ShowSystemError(const char* text);
int ReportError(const char* sourceFile, int line, const char* message);
