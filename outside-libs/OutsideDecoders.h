#pragma once

// The calls Editor makes into the decoders it loads at run time. The program
// includes this header for the function types and results; the decoders
// include it so their exports cannot drift from what the program calls.

#include <cstdint>

extern "C" {

// Handed to every decoder: `position` is the percentage done (0..100); the
// callee stores 0 in `*keepGoing` to stop the decode.
typedef void (*DecoderProgress)(int position, int* keepGoing);

// Drovask(source, pcmOutput, &bits, &channels, &sampleRate, &bytesPerSecond,
//         &pcmBytes, progress): a wave file into headerless PCM.
typedef int (*DrovaskFunction)(const char* source, const char* pcmOutput, int16_t* bits, int16_t* channels,
                               int32_t* sampleRate, int32_t* bytesPerSecond, uint32_t* pcmBytes,
                               DecoderProgress progress);

// LameDecode(mp3Path, waveOutput, progress): an MP3 file into a 16-bit wave file.
typedef int (*LameDecodeFunction)(const char* mp3Path, const char* waveOutput, DecoderProgress progress);

// Torvane(source, pcmOutput, &channels, &bits, &sampleRate, progress): a WMA
// file into headerless 16-bit PCM. No result: *channels is 0 after a failure
// and keeps the stream's count after a cancel.
typedef void (*TorvaneFunction)(const char* source, const char* pcmOutput, int16_t* channels, int16_t* bits,
                                int32_t* sampleRate, DecoderProgress progress);

} // extern "C"

// Results of Drovask and LameDecode. After DECODER_CANCELLED or
// DECODER_FAILED no decoded data stays behind: an output file that was
// there before the call is left empty (or untouched, when the decoder failed
// before opening it), one the decoder made is removed.
inline constexpr int DECODER_OK = 0;
inline constexpr int DECODER_CANCELLED = 1; // the progress callback said stop
inline constexpr int DECODER_FAILED = 2;    // unreadable, not this format, damaged, or the output cannot be written
// The source stops short of the length its own header gives (a download or
// copy cut off): everything up to the cut is decoded and the outputs are
// filled as for DECODER_OK, so the caller can open it and say so. A source
// cut before any of its audio fails instead.
inline constexpr int DECODER_ENDED_EARLY = 3;

// For the widths other than 8 and 16 bits Drovask reports the format and
// writes no samples (pcmBytes 0): the program refuses such files anyway.
