#pragma once

#include <cstdint>

#include "AudioFormat.h"
#include "TempAudioFile.h"

class OperationProgress;

// Converting the PCM data of one temp audio file into another of a given bit
// depth, channel count and sample rate, in one pass over the mapped source.
//
// Inside the conversion a sample is a signed 16-bit value (8-bit minus 128).
// Depth: 8 to 16 multiplies by 256; 16 to 8 shifts right by 8 for a mono
// source (toward minus infinity: -1 stays -1) but divides by 256 toward zero
// for a stereo one (-1 becomes 0). Channels: mono to stereo copies; stereo to
// mono adds the two, or halves the sum toward zero when mixing, then clamps
// (8-bit -127..127, 16-bit -32000..32000). Rate: counts of samples consumed
// and written steer it, with R = (source channels x source rate) / (target
// channels x target rate) and Q = 1 / R. A faster source skips frames while
// written / (consumed + source channels) > Q; a slower one writes each frame
// and then n more for as long as consumed / (written + k x target channels)
// >= R, k = 0..n-1, stepping toward the next frame so the last equals it.
//
// Precision, where the rules leave it open:
// - The target size is held in 64 bits. Each ratio (bits, channels, rate) is
//   single precision, formed from the two integers; its product with the
//   running size is taken exactly (long double holds it) and truncated
//   before the next step; then the size is rounded up to whole target frames.
// - R and Q are single precision: R the float quotient of the two integer
//   products, Q = 1.0f / R.
// - Both rate comparisons, the decimation one included, use a single-
//   precision quotient: the exact 64-bit counts divided in double precision,
//   rounded once to float, so counts past 2^24 do not drift.
// - Mixing halves an integer sum, which is exact in any precision.

// 8 or 16 bits, 1 or 2 channels and a rate above 0.
bool IsConvertibleFormat(const AudioFormat& format);

// The target's pcmSize for a source of `sourceSize` bytes, in 64 bits so a
// size that does not fit a work file can be refused rather than wrapped.
// Both formats must be convertible.
uint64_t ConvertedPcmSize(uint32_t sourceSize, const AudioFormat& from, const AudioFormat& to);

// Converts `src` (PCM mapped for reading) into `dst` (not mapped; its files
// are written anew) and, with `makePeaks`, draws the target's peaks. On
// success the target holds the new format and is mapped for reading, PCM and
// peaks. `mixToMono` matters only for stereo to mono. An empty source gives
// an empty target whatever its format says.
//
// Returns RESULT_OK; RESULT_CANCELLED on cancel (the target stays mapped for
// writing; its owner empties it) or when the peaks could not be drawn;
// OEC_OPERATION_FAILED when the target cannot be mapped for writing;
// RESULT_FAILED for an unconvertible format, a target too large for a work
// file, a failed read or write, or a later mapping failure. Every failure
// shows its message.
int ConvertAudioFile(TempAudioFile* src, TempAudioFile* dst, int16_t bits, int16_t channels, int32_t sampleRate,
                     int makePeaks, OperationProgress* progress, int mixToMono = 0);
