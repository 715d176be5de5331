#pragma once

#include <cstdint>
#include <string>
#include <vector>

// WMA fixtures with attributes of every kind, written into the ASF header
// of a file from EncodeWma: its own content description and extended
// content description objects replace any the encoder wrote.
struct AsfTestDescriptor {
    std::string name;
    uint16_t type; // 0 text, 1 bytes, 2 flag, 3 32-bit, 4 64-bit, 5 16-bit
    std::vector<uint8_t> value;
};

struct AsfTestTags {
    // Title, Author, Copyright, Description, Rating; no object when all are
    // empty and `withDescription` is false.
    std::vector<std::string> description;
    bool withDescription = true;
    std::vector<AsfTestDescriptor> extended;
    bool withExtended = true;
    // Bytes of a padding object put before the two, when not 0.
    size_t padding = 0;
};

std::vector<uint8_t> Utf16Value(const std::string& utf8);
std::vector<uint8_t> NumberValue(uint64_t value, size_t width);

std::vector<uint8_t> WithAsfTags(const std::vector<uint8_t>& wma, const AsfTestTags& tags);

// Where an object with the identifier of the content description (or the
// extended one) starts in `wma`; 0 when there is none.
size_t DescriptionObjectAt(const std::vector<uint8_t>& wma, bool extended);

// The size of the header object, from its size field.
uint64_t AsfHeaderSize(const std::vector<uint8_t>& wma);
// Everything after the header object: the data packets and any index.
std::vector<uint8_t> AsfBody(const std::vector<uint8_t>& wma);
