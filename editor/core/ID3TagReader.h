#pragma once

#include <cstdint>
#include <vector>

#include "ID3Tags.h"
#include "ID3v2FrameWalk.h"

// Fills an ID3Tags from an MP3 file: an ID3v2 tag of version 2, 3 or 4 at
// the start and the ID3v1 block at the end. Values keep only their first
// 1023 bytes of frame data; a version 4 UTF-8 text keeps its letters, any
// other text only its printable ASCII.
class ID3TagReader {
public:
    // RESULT_FAILED when the file cannot be opened or read; RESULT_OK with
    // the list committed otherwise.
    static int ReadFile(const char* path, ID3Tags* tags);

    // The frame's value as the list stores it.
    static std::string FrameValue(const ID3v2FrameWalk::Frame& frame, int version);
    static void ReadV1(const uint8_t* block, ID3Tags* tags);

private:
    // The keys a frame filled and the values it gave them.
    using Filled = std::vector<std::pair<std::string, std::string>>;

    static void ReadV2(std::vector<uint8_t> body, int version, uint8_t flags, ID3Tags* tags);
    // Sets the keys the frame feeds; returns what it set.
    static Filled Apply(const ID3v2FrameWalk::Frame& frame, int version, ID3Tags* tags);
    static Filled ApplyGenre(const std::string& value, ID3Tags* tags);
};
