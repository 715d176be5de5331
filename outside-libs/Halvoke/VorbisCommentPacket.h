#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The Vorbis comment header: packet type 3, "vorbis", the vendor text, the
// comment count, each comment with its 32-bit length, and the framing bit.
class VorbisCommentPacket {
public:
    // The vendor text of a comment header, every length checked against the
    // packet first, so a count or length read from a damaged file cannot
    // make anyone allocate or read past the end. False when it is not a
    // well-formed comment header.
    static bool ReadVendor(const uint8_t* data, size_t size, std::string* vendor);
    // A comment header with `vendor` and exactly `comments` ("key=value").
    static std::vector<uint8_t> Build(const std::string& vendor, const std::vector<std::string>& comments);
};
