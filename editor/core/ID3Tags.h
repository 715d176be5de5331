#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "KeyValueList.h"

// The ID3 tags of one MP3 file as the editor holds them: the nineteen keys
// of the list (V1 fields, then the ID3v2 ones), whether each kind of tag is
// written, and the frames of the file's ID3v2.3 tag as they came, so a
// rewrite keeps what the user did not change.
class ID3Tags {
public:
    static constexpr int kKeyCount = 19;
    static const char* const kKeys[kKeyCount];

    // The frames the editor writes, in the order it writes them, and the
    // key each fills; the genre frame fills two ("V2GenreNumber" and
    // "V2SpecificGenre") and has no key here.
    struct FrameKey {
        const char* id;
        const char* key;
    };
    static constexpr int kFrameCount = 12;
    static const FrameKey kFrames[kFrameCount];
    // The entry of `id`, or null for a frame the editor does not write.
    static const FrameKey* FindFrame(const std::string& id);
    // The text fields of the 128-byte ID3v1 block.
    struct V1Field {
        const char* key;
        size_t offset;
        size_t width;
    };
    static const V1Field kV1Fields[5];

    // Every key empty, the two genre numbers "-1" (no genre), committed.
    ID3Tags();

    struct Frame {
        std::string id;
        uint8_t flags[2] = {0, 0};
        std::vector<uint8_t> data;
        // The keys this frame filled and the values it gave them.
        std::vector<std::pair<std::string, std::string>> gave;
    };

    // True while the list still holds every value the frame gave.
    bool Unedited(const Frame& frame) const;

    int includeV1 = 0;
    int includeV2 = 0;
    CKeyValueList list;
    std::vector<Frame> frames;
};
