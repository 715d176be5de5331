#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ID3Tags.h"

// Writes an MP3 file's tags from an ID3Tags: an ID3v2.3 tag before the
// audio and the 128-byte ID3v1 block after it.
class ID3TagWriter {
public:
    // The new ID3v2.3 tag: header and the twelve frames the editor knows, in
    // its order, then the other frames of the tag that was read. A frame
    // whose values the user left alone keeps its bytes as they came.
    static std::vector<uint8_t> V2Tag(const ID3Tags& tags);
    static std::array<uint8_t, 128> V1Block(const CKeyValueList& list);

    // Rewrites the file at `path` with the tags the include flags ask for
    // and the audio unchanged. The new file is made beside the old one and
    // takes its place only when complete; until then, and on any failure,
    // the old file stays as it was. RESULT_OK, or RESULT_FAILED with the
    // message the user is to see.
    static int UpdateTags(const char* path, const ID3Tags& tags, std::string* message);
};
