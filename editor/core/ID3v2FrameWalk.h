#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Walks the frames of an ID3v2 tag of version 2, 3 or 4 (the bytes after
// its 10-byte header). The walk ends at padding, at an identifier that is
// no identifier, and at a frame that claims more bytes than the tag has
// left, so a damaged tag can neither stall it nor send it past the tag.
class ID3v2FrameWalk {
public:
    struct Frame {
        // Four characters; a version 2 frame gets the id of its version 3
        // twin, or an empty id when the editor has no use for it.
        std::string id;
        uint8_t flags[2] = {0, 0};
        // The frame's data with its unsynchronisation undone.
        std::vector<uint8_t> data;
        // False for compressed or encrypted data, which holds no text.
        bool readable = true;
    };

    ID3v2FrameWalk(std::vector<uint8_t> body, int version, uint8_t tagFlags);

    bool Next(Frame* frame);

private:
    void SkipExtendedHeader();
    size_t HeaderBytes() const { return version == 2 ? 6 : 10; }
    uint64_t FrameSize(const uint8_t* header) const;
    void Fill(const uint8_t* header, size_t size, Frame* frame) const;

    std::vector<uint8_t> body;
    int version;
    uint8_t tagFlags;
    size_t position = 0;
};
