#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/File.h"

// Where the tags and the audio of an MP3 file lie. Reading and rewriting
// take the same view, so a rewrite drops exactly the tag that was read
// into the list and keeps everything else.
class ID3Layout {
public:
    static constexpr uint64_t kV1Bytes = 128;
    static constexpr size_t kV2HeaderBytes = 10;

    // `head` holds the file's first `headSize` bytes (10 at most are looked
    // at); `tailIsTag` says whether its last 128 bytes begin with "TAG".
    static ID3Layout Of(const uint8_t* head, size_t headSize, uint64_t length, bool tailIsTag);
    // Seven bits a byte, most significant first, as tag headers store sizes.
    static uint64_t SevenBitValue(const uint8_t* bytes);
    // Looks at the file's head and tail. False when the file cannot be read.
    static bool Probe(platform::File& file, ID3Layout* layout);

    // 2, 3 or 4 for an ID3v2 tag at the start; 0 without one. A tag that
    // claims more bytes than the file holds is no tag.
    int v2Version = 0;
    uint8_t v2Flags = 0;
    // The byte after the tag: 10 plus its size.
    uint64_t v2End = 0;
    bool hasV1 = false;
    // What a rewrite keeps: everything between a version 3 tag (the one the
    // rewrite replaces) and the ID3v1 block. Empty, never reversed, when
    // the tag reaches into the block.
    uint64_t audioStart = 0;
    uint64_t audioEnd = 0;
};
