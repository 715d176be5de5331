#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "AsfAttribute.h"

// The header object at the start of an ASF file, with the attributes of its
// content description (Title, Author, Copyright, Description, Rating) and
// extended content description ("WM/..." and any other name) open to get
// and set. Every other object is kept as raw bytes.
class AsfHeader {
public:
    // False when the file does not start with a whole, well-formed header
    // object followed by the data object.
    bool Read(int descriptor, uint64_t fileSize);

    // The header object's size in the file as read.
    uint64_t SizeInFile() const { return sizeInFile; }

    // The attribute's whole text; empty when it is missing.
    std::string Get(const std::string& name) const;
    // False when the value cannot be stored (longer than the format allows,
    // or one attribute too many).
    bool Set(const std::string& name, const std::string& text);

    // The header object as it now stands, for a file whose size was
    // `oldFileSize` with the header read; empty when it cannot be written.
    std::vector<uint8_t> Bytes(uint64_t oldFileSize) const;

private:
    static constexpr size_t kDescriptionFields = 5;
    using Bytes16 = std::vector<uint8_t>;

    bool ReadObjects(const std::vector<uint8_t>& header);
    bool ReadDescription(const std::vector<uint8_t>& object);
    bool ReadExtended(const std::vector<uint8_t>& object);
    int DescriptionField(const std::string& name) const;
    AsfAttribute* Extended(const std::string& name);
    const AsfAttribute* Extended(const std::string& name) const;
    bool SetExtended(const std::string& name, const std::string& text);
    std::vector<uint8_t> DescriptionObject() const;
    std::vector<uint8_t> ExtendedObject() const;
    std::vector<uint8_t> ObjectAt(size_t index, uint64_t oldFileSize, uint64_t newFileSize) const;

    uint64_t sizeInFile = 0;
    std::array<uint8_t, 2> reserved {};
    std::vector<std::vector<uint8_t>> objects;
    std::array<Bytes16, kDescriptionFields> description;
    std::vector<AsfAttribute> extended;
    // Where the two description objects stand among `objects`; a missing
    // one is added at the end when a set needs it.
    static constexpr size_t kNone = SIZE_MAX;
    size_t descriptionIndex = kNone;
    size_t extendedIndex = kNone;
    bool descriptionChanged = false;
    bool extendedChanged = false;
};
