/*
 * Parses the header object of an ASF file into a list of child objects, lets named text attributes
 * be read and changed, and builds the header's bytes again. Read comes first, on a fresh object,
 * since it appends to the lists. It keeps each child as raw bytes and also decodes the first
 * description and first extended description. Set changes only the decoded copies and raises a
 * changed flag; Bytes then rebuilds the flagged objects and copies the others in their old order,
 * correcting the file size stored in the file properties.
 */
#include "AsfHeader.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

#include "LittleEndian.h"
#include "Utf16Text.h"

namespace {

using Guid = std::array<uint8_t, 16>;

// The object identifiers as they are stored (the first three fields little-endian).
constexpr Guid kHeaderGuid = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                              0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kDataGuid = {0x36, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                            0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kDescriptionGuid = {0x33, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                   0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kExtendedGuid = {0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11,
                                0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50};
constexpr Guid kFilePropertiesGuid = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                      0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};

constexpr size_t kObjectHead = 24;  // identifier and 64-bit size
constexpr size_t kHeaderHead = 30;  // object head, child count, two reserved bytes
constexpr size_t kFileSizeField = 40; // in the file properties, after the file identifier

const char* const kDescriptionNames[] = {"Title", "Author", "Copyright", "Description", "Rating"};

// The length is tested first, so a buffer too short to hold an identifier at this place simply
// does not match.
bool HasGuid(const std::vector<uint8_t>& bytes, size_t at, const Guid& guid)
{
    return bytes.size() >= at + guid.size() && std::memcmp(bytes.data() + at, guid.data(), guid.size()) == 0;
}

// Reads fields one after the other out of one object, refusing to pass its end.
class FieldReader {
public:
    // The start must not lie past the end: the checks below subtract the position from the size,
    // which would wrap. ReadObjects ensures this by refusing objects shorter than their 24-byte
    // head.
    FieldReader(const std::vector<uint8_t>& bytes, size_t start) : bytes(bytes), position(start) {}

    bool Number(size_t width, uint64_t& value)
    {
        if (bytes.size() - position < width)
            return false;
        value = ReadLittleEndian(bytes.data() + position, width);
        position += width;
        return true;
    }

    bool Block(size_t size, std::vector<uint8_t>& out)
    {
        // Compared with what is left rather than by adding to the position, so no size can
        // overflow the test. A size of zero passes and gives an empty block.
        if (bytes.size() - position < size)
            return false;
        out.assign(bytes.begin() + std::ptrdiff_t(position), bytes.begin() + std::ptrdiff_t(position + size));
        position += size;
        return true;
    }

private:
    const std::vector<uint8_t>& bytes;
    size_t position;
};

// Fills the whole of `out`, whose size says how much to read. One pread may return less than
// asked, hence the loop; an error or the end of the file before the buffer is full is a failure.
bool ReadAt(int descriptor, uint64_t offset, std::vector<uint8_t>& out)
{
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::pread(descriptor, out.data() + done, out.size() - done, off_t(offset + done));
        if (got <= 0)
            return false;
        done += size_t(got);
    }
    return true;
}

std::vector<uint8_t> ObjectWithBody(const Guid& guid, const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> object(guid.begin(), guid.end());
    // The stored size counts the head as well, so a 2-byte body gives 26.
    AppendLittleEndian(object, kObjectHead + body.size(), 8);
    object.insert(object.end(), body.begin(), body.end());
    return object;
}

} // namespace

bool AsfHeader::Read(int descriptor, uint64_t fileSize)
{
    std::vector<uint8_t> head(kHeaderHead);
    // The size test also keeps the subtraction from fileSize further down from wrapping below
    // zero.
    if (fileSize < kHeaderHead + kObjectHead || !ReadAt(descriptor, 0, head) || !HasGuid(head, 0, kHeaderGuid))
        return false;
    sizeInFile = ReadLittleEndian(head.data() + 16, 8);
    // The data object must follow, at least its head.
    if (sizeInFile < kHeaderHead || sizeInFile > fileSize - kObjectHead)
        return false;
    // Sixteen bytes more than the header are read, to check in the same read that the data
    // object's identifier comes next. They are cut off again before the objects are walked.
    std::vector<uint8_t> header(size_t(sizeInFile) + 16);
    if (!ReadAt(descriptor, 0, header) || !HasGuid(header, size_t(sizeInFile), kDataGuid))
        return false;
    header.resize(size_t(sizeInFile));
    // The last two bytes of the 30-byte head are kept so that Bytes can write them back unchanged.
    reserved = {header[28], header[29]};
    return ReadObjects(header);
}

bool AsfHeader::ReadObjects(const std::vector<uint8_t>& header)
{
    // The child count is not trusted: the objects are walked by their sizes.
    for (size_t at = kHeaderHead; at < header.size();) {
        if (header.size() - at < kObjectHead)
            return false;
        const uint64_t size = ReadLittleEndian(header.data() + at + 16, 8);
        // A size of at least 24 guarantees that the walk moves on, and one within the remaining
        // bytes keeps the copy inside the header.
        if (size < kObjectHead || size > header.size() - at)
            return false;
        objects.emplace_back(header.begin() + std::ptrdiff_t(at), header.begin() + std::ptrdiff_t(at + size));
        at += size_t(size);
        const std::vector<uint8_t>& object = objects.back();
        // Only the first object of each description kind is decoded. A later one stays in the list
        // as raw bytes and is written back as it was.
        if (HasGuid(object, 0, kDescriptionGuid) && descriptionIndex == kNone) {
            descriptionIndex = objects.size() - 1;
            if (!ReadDescription(object))
                return false;
        } else if (HasGuid(object, 0, kExtendedGuid) && extendedIndex == kNone) {
            extendedIndex = objects.size() - 1;
            if (!ReadExtended(object))
                return false;
        }
    }
    return true;
}

bool AsfHeader::ReadDescription(const std::vector<uint8_t>& object)
{
    // The five 16-bit lengths stand together ahead of the five texts, so all are read before the
    // first text can be located.
    FieldReader reader(object, kObjectHead);
    uint64_t lengths[kDescriptionFields];
    for (uint64_t& length : lengths)
        if (!reader.Number(2, length))
            return false;
    for (size_t i = 0; i < kDescriptionFields; ++i)
        if (!reader.Block(size_t(lengths[i]), description[i]))
            return false;
    return true;
}

bool AsfHeader::ReadExtended(const std::vector<uint8_t>& object)
{
    FieldReader reader(object, kObjectHead);
    uint64_t count = 0;
    if (!reader.Number(2, count))
        return false;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t nameLength = 0, type = 0, valueLength = 0;
        std::vector<uint8_t> name, value;
        if (!reader.Number(2, nameLength) || !reader.Block(size_t(nameLength), name) || !reader.Number(2, type) ||
            !reader.Number(2, valueLength) || !reader.Block(size_t(valueLength), value))
            return false;
        extended.emplace_back(std::move(name), uint16_t(type), std::move(value));
    }
    return true;
}

// The index returned is also the field's place in the stored object, so the name table must keep
// the file's order. Names match exactly, including case.
int AsfHeader::DescriptionField(const std::string& name) const
{
    for (size_t i = 0; i < kDescriptionFields; ++i)
        if (name == kDescriptionNames[i])
            return int(i);
    return -1;
}

const AsfAttribute* AsfHeader::Extended(const std::string& name) const
{
    for (const AsfAttribute& attribute : extended)
        if (attribute.Name() == name)
            return &attribute;
    return nullptr;
}

AsfAttribute* AsfHeader::Extended(const std::string& name)
{
    // Casting const away is sound here because this overload runs only on a non-const header.
    return const_cast<AsfAttribute*>(static_cast<const AsfHeader*>(this)->Extended(name));
}

std::string AsfHeader::Get(const std::string& name) const
{
    // The five fixed names are looked up first, so an extended attribute that is also called
    // "Title" is not reached from here.
    const int field = DescriptionField(name);
    if (field >= 0)
        return Utf8FromUtf16le(description[size_t(field)].data(), description[size_t(field)].size());
    const AsfAttribute* attribute = Extended(name);
    return attribute != nullptr ? attribute->Text() : std::string();
}

bool AsfHeader::Set(const std::string& name, const std::string& text)
{
    const int field = DescriptionField(name);
    if (field < 0)
        return SetExtended(name, text);
    // An empty text is stored with length zero; the field itself remains, as the object has all
    // five.
    Bytes16 bytes = text.empty() ? Bytes16() : Utf16leFromUtf8(text);
    if (bytes.size() > UINT16_MAX)
        return false;
    description[size_t(field)] = std::move(bytes);
    if (descriptionIndex == kNone) {
        // The empty entry only reserves a place at the end of the list. ObjectAt builds the real
        // bytes for it, because the changed flag is set just below.
        descriptionIndex = objects.size();
        objects.emplace_back();
    }
    descriptionChanged = true;
    return true;
}

bool AsfHeader::SetExtended(const std::string& name, const std::string& text)
{
    // A name written twice reads as its first; after a set it is there once.
    AsfAttribute* attribute = Extended(name);
    if (attribute != nullptr) {
        // The pointer is turned into an iterator by its index. Erasing only behind the first match
        // leaves that element where it is, so the pointer can be taken again afterwards.
        const auto first = extended.begin() + (attribute - extended.data());
        extended.erase(std::remove_if(first + 1, extended.end(),
                                      [&](const AsfAttribute& other) { return other.Name() == name; }),
                       extended.end());
        attribute = &*first;
    }
    // Clearing a name that is not there changes nothing, so the object is neither added nor marked
    // for rebuilding.
    if (attribute == nullptr && text.empty())
        return true;
    if (attribute != nullptr && text.empty()) {
        extended.erase(extended.begin() + (attribute - extended.data()));
    } else if (attribute != nullptr) {
        attribute->SetText(text);
    } else {
        // The number of attributes is stored in 16 bits, so 65535 is the most the list may hold.
        if (extended.size() >= UINT16_MAX)
            return false;
        extended.emplace_back(name, text);
    }
    if (extendedIndex == kNone) {
        extendedIndex = objects.size();
        objects.emplace_back();
    }
    extendedChanged = true;
    // Lengths past the format's fields show here rather than at writing.
    return !ExtendedObject().empty();
}

std::vector<uint8_t> AsfHeader::DescriptionObject() const
{
    std::vector<uint8_t> body;
    for (const Bytes16& field : description)
        AppendLittleEndian(body, field.size(), 2);
    for (const Bytes16& field : description)
        body.insert(body.end(), field.begin(), field.end());
    return ObjectWithBody(kDescriptionGuid, body);
}

// An empty result can only mean that an attribute did not fit: even with no attributes the object
// has 26 bytes, a 24-byte head and a 2-byte count.
std::vector<uint8_t> AsfHeader::ExtendedObject() const
{
    std::vector<uint8_t> body;
    AppendLittleEndian(body, extended.size(), 2);
    for (const AsfAttribute& attribute : extended)
        if (!attribute.AppendTo(body))
            return {};
    return ObjectWithBody(kExtendedGuid, body);
}

// Gives one object as it is to be written: rebuilt if it was changed, otherwise a copy, so the
// stored bytes stay as read and Bytes can be called again.
std::vector<uint8_t> AsfHeader::ObjectAt(size_t index, uint64_t oldFileSize, uint64_t newFileSize) const
{
    if (index == descriptionIndex && descriptionChanged)
        return DescriptionObject();
    if (index == extendedIndex && extendedChanged)
        return ExtendedObject();
    std::vector<uint8_t> object = objects[index];
    // A streamed file leaves its size open; only a size that was right is kept right.
    if (HasGuid(object, 0, kFilePropertiesGuid) && object.size() >= kFileSizeField + 8 &&
        ReadLittleEndian(object.data() + kFileSizeField, 8) == oldFileSize)
        WriteLittleEndian(object.data() + kFileSizeField, newFileSize, 8);
    return object;
}

std::vector<uint8_t> AsfHeader::Bytes(uint64_t oldFileSize) const
{
    // The new size is needed inside the file properties before the header is
    // complete; only that object's contents change with it, not its size.
    uint64_t headerSize = kHeaderHead;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Sizes of zero are enough for this measuring pass: at most a stored zero is replaced by
        // zero, and the length stays the same.
        const std::vector<uint8_t> object = ObjectAt(i, 0, 0);
        if (object.empty())
            return {};
        headerSize += object.size();
    }
    // Only the header's length changes: a file of 5000 bytes whose header grows from 1000 to 1040
    // becomes 5040.
    const uint64_t newFileSize = oldFileSize - sizeInFile + headerSize;
    std::vector<uint8_t> out(kHeaderGuid.begin(), kHeaderGuid.end());
    AppendLittleEndian(out, headerSize, 8);
    // The count written is that of the objects held, including any added by a set, not the one
    // found in the file.
    AppendLittleEndian(out, objects.size(), 4);
    out.insert(out.end(), reserved.begin(), reserved.end());
    for (size_t i = 0; i < objects.size(); ++i) {
        const std::vector<uint8_t> object = ObjectAt(i, oldFileSize, newFileSize);
        out.insert(out.end(), object.begin(), object.end());
    }
    return out;
}
