#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The codec libraries driven alone, with the settings the export encoders
// use for MP3 at 128 kbit/s, Ogg Vorbis at a nominal 128 kbit/s and WMA at
// 128 kbit/s: the yardstick of EncoderBench. Interleaved 16-bit frames in,
// the file written straight to `path`. False on any failure.
bool PlainLameEncode(const std::vector<int16_t>& frames, int channels, int rate, const std::string& path);
bool PlainVorbisEncode(const std::vector<int16_t>& frames, int channels, int rate, const std::string& path);
bool PlainWmaEncode(const std::vector<int16_t>& frames, int channels, int rate, const std::string& path);
