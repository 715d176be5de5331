/*
 * Builds WMA fixtures with chosen tags by rewriting the ASF header and leaving the bytes after it
 * alone. WithAsfTags walks the header's child objects, drops both kinds of description object,
 * appends newly made ones and then writes a header whose size and object count fit the result. The
 * object builders share Put, which lays numbers down lowest byte first, and Object, which puts the
 * identifier and total size before a body. The remaining functions make tag values for a test or
 * find its way around a finished file.
 */
#include "AsfTagFixture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

const uint8_t kDescriptionGuid[16] = {0x33, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                      0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
const uint8_t kPaddingGuid[16] = {0x74, 0xD4, 0x06, 0x18, 0xDF, 0xCA, 0x09, 0x45,
                                  0xA4, 0xBA, 0x9A, 0xAB, 0xCB, 0x96, 0xAA, 0xE8};
const uint8_t kExtendedGuid[16] = {0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11,
                                   0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50};

// Goes from the highest byte down, so the lowest ends up in the low bits. Reading through at()
// makes a file too short for the field throw instead of being read past its end.
uint64_t Read64(const std::vector<uint8_t>& bytes, size_t at)
{
    uint64_t value = 0;
    for (size_t i = 8; i-- > 0;)
        value = value << 8 | bytes.at(at + i);
    return value;
}

void Put(std::vector<uint8_t>& out, uint64_t value, size_t width)
{
    const std::vector<uint8_t> bytes = NumberValue(value, width);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

std::vector<uint8_t> Object(const uint8_t (&guid)[16], const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> object(guid, guid + 16);
    // The size field counts the identifier and itself, 16 + 8 bytes, as well as the body: a body
    // of 10 bytes is stored as 34.
    Put(object, 24 + body.size(), 8);
    object.insert(object.end(), body.begin(), body.end());
    return object;
}

std::vector<uint8_t> DescriptionObject(const std::vector<std::string>& fields)
{
    std::vector<std::vector<uint8_t>> texts;
    // The five lengths are always written, and all of them come before the first text. A field
    // missing from the list has length 0, while one given as an empty string still has its two
    // terminator bytes.
    for (size_t i = 0; i < 5; ++i)
        texts.push_back(i < fields.size() ? Utf16Value(fields[i]) : std::vector<uint8_t> {});
    std::vector<uint8_t> body;
    for (const auto& text : texts)
        Put(body, text.size(), 2);
    for (const auto& text : texts)
        body.insert(body.end(), text.begin(), text.end());
    return Object(kDescriptionGuid, body);
}

std::vector<uint8_t> ExtendedObject(const std::vector<AsfTestDescriptor>& descriptors)
{
    std::vector<uint8_t> body;
    Put(body, descriptors.size(), 2);
    for (const AsfTestDescriptor& d : descriptors) {
        const std::vector<uint8_t> name = Utf16Value(d.name);
        // Both lengths are in bytes, not characters, and the name's includes its terminator: "AB"
        // is stored with length 6. The value goes in as the test gave it, without a check against
        // its type.
        Put(body, name.size(), 2);
        body.insert(body.end(), name.begin(), name.end());
        Put(body, d.type, 2);
        Put(body, d.value.size(), 2);
        body.insert(body.end(), d.value.begin(), d.value.end());
    }
    return Object(kExtendedGuid, body);
}

bool IsDescriptionObject(const uint8_t* object)
{
    return std::memcmp(object, kDescriptionGuid, 16) == 0 || std::memcmp(object, kExtendedGuid, 16) == 0;
}

} // namespace

std::vector<uint8_t> Utf16Value(const std::string& utf8)
{
    // The fixtures hold Latin-1 and BMP characters only.
    std::vector<uint8_t> out;
    // The lead byte tells how many continuation bytes follow, each adding six bits. For C3 A9 the
    // lead leaves 3, and 3 << 6 | 0x29 gives 0xE9, stored as E9 00. A sequence cut off at the end
    // of the string throws from at().
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = uint8_t(utf8[i]);
        char32_t c = lead;
        int extra = lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (extra > 0)
            c = lead & (extra == 2 ? 0x0F : 0x1F);
        for (++i; extra-- > 0; ++i)
            c = c << 6 | (uint8_t(utf8.at(i)) & 0x3F);
        Put(out, c, 2);
    }
    Put(out, 0, 2);
    return out;
}

// Lowest byte first, so 0x1234 in width 2 becomes 34 12. Bytes of the value beyond the width are
// dropped, and the width must not exceed 8.
std::vector<uint8_t> NumberValue(uint64_t value, size_t width)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i < width; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
    return out;
}

size_t DescriptionObjectAt(const std::vector<uint8_t>& wma, bool extended)
{
    const uint8_t* guid = extended ? kExtendedGuid : kDescriptionGuid;
    // The whole file is searched, not just its header. Returning 0 for no match is unambiguous,
    // because the header object's own identifier stands at the start of the file.
    const auto found = std::search(wma.begin(), wma.end(), guid, guid + 16);
    return found == wma.end() ? 0 : size_t(found - wma.begin());
}

uint64_t AsfHeaderSize(const std::vector<uint8_t>& wma)
{
    return Read64(wma, 16);
}

std::vector<uint8_t> AsfBody(const std::vector<uint8_t>& wma)
{
    const uint64_t size = AsfHeaderSize(wma);
    return size < wma.size() ? std::vector<uint8_t>(wma.begin() + std::ptrdiff_t(size), wma.end())
                             : std::vector<uint8_t> {};
}

std::vector<uint8_t> WithAsfTags(const std::vector<uint8_t>& wma, const AsfTestTags& tags)
{
    const size_t headerSize = size_t(AsfHeaderSize(wma));
    std::vector<uint8_t> children;
    uint32_t count = 0;
    // Child objects start after the header's 30 fixed bytes: identifier 16, size 8, object count 4
    // and 2 more.
    for (size_t at = 30; at < headerSize;) {
        const size_t size = size_t(Read64(wma, at + 16));
        // A size under 24 could not even cover the object's own identifier and size field, and a
        // size of 0 would keep the loop on the same object for ever.
        if (size < 24 || at + size > headerSize)
            throw std::runtime_error("ASF fixture: damaged header");
        if (!IsDescriptionObject(wma.data() + at)) {
            children.insert(children.end(), wma.begin() + std::ptrdiff_t(at), wma.begin() + std::ptrdiff_t(at + size));
            ++count;
        }
        at += size;
    }
    std::vector<std::vector<uint8_t>> added;
    if (tags.padding != 0)
        added.push_back(Object(kPaddingGuid, std::vector<uint8_t>(tags.padding)));
    if (tags.withDescription)
        added.push_back(DescriptionObject(tags.description));
    if (tags.withExtended)
        added.push_back(ExtendedObject(tags.extended));
    for (const std::vector<uint8_t>& object : added) {
        children.insert(children.end(), object.begin(), object.end());
        ++count;
    }
    // Only the size and count change in the fixed part; the identifier and the last two bytes are
    // copied from the source. The count has to match the children kept plus those added, which is
    // why both loops keep it up.
    std::vector<uint8_t> out(wma.begin(), wma.begin() + 16);
    Put(out, 30 + children.size(), 8);
    Put(out, count, 4);
    out.insert(out.end(), wma.begin() + 28, wma.begin() + 30);
    out.insert(out.end(), children.begin(), children.end());
    out.insert(out.end(), wma.begin() + std::ptrdiff_t(headerSize), wma.end());
    return out;
}
