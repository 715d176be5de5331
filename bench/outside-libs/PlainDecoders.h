#pragma once

#include <string>

// The codec libraries' own decode loops at their plainest, writing 16-bit
// frames to a file, as the yardstick for the program's decoders. Each
// returns false when the library failed.
bool PlainMpg123Decode(const std::string& mp3, const std::string& pcm);
bool PlainVorbisfileDecode(const std::string& ogg, const std::string& pcm);
bool PlainLibavDecode(const std::string& wma, const std::string& pcm);
