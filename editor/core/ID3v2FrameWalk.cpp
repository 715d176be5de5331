/*
 * Takes an ID3v2 tag body apart into frames for three tag versions. The constructor readies the
 * body, undoing tag-wide unsynchronisation and stepping over an extended header; each Next then
 * checks one frame header against the bytes left, has Fill copy the frame out, and moves on. The
 * walk relies on position never passing the end of body, since the bytes left are found by
 * unsigned subtraction.
 */
#include "ID3v2FrameWalk.h"

#include <cstring>

#include "ID3Layout.h"

namespace {

constexpr uint8_t kTagUnsynchronised = 0x80;
constexpr uint8_t kTagExtendedHeader = 0x40;
// Version 2 has no extended header; the same bit says the tag is compressed.
constexpr uint8_t kTagCompressedV2 = 0x40;

uint64_t BigEndian(const uint8_t* bytes, int count)
{
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// A writer that unsynchronises puts a zero after every 0xFF; take them out.
std::vector<uint8_t> Resynchronised(const uint8_t* bytes, size_t size)
{
    std::vector<uint8_t> out;
    out.reserve(size);
    // FF 00 E0 becomes FF E0, and FF 00 00 becomes FF 00: only one zero goes with each FF.
    for (size_t i = 0; i < size; ++i) {
        out.push_back(bytes[i]);
        if (bytes[i] == 0xFF && i + 1 < size && bytes[i + 1] == 0x00)
            ++i;
    }
    return out;
}

bool IsIdentifier(const uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const bool upper = bytes[i] >= 'A' && bytes[i] <= 'Z';
        const bool digit = bytes[i] >= '0' && bytes[i] <= '9';
        if (!upper && !digit)
            return false;
    }
    return true;
}

std::string VersionThreeId(const uint8_t* id)
{
    static const char* const kPairs[][2] = {
        {"TT2", "TIT2"}, {"TP1", "TPE1"}, {"TAL", "TALB"}, {"TRK", "TRCK"}, {"TYE", "TYER"}, {"COM", "COMM"},
        {"TCM", "TCOM"}, {"TOA", "TOPE"}, {"TCR", "TCOP"}, {"WXX", "WXXX"}, {"TEN", "TENC"}, {"TCO", "TCON"}};
    // An id without a twin gives an empty string, and Next still returns that frame, so the walk
    // goes on past it.
    for (const auto& pair : kPairs) {
        if (std::memcmp(pair[0], id, 3) == 0)
            return pair[1];
    }
    return {};
}

} // namespace

ID3v2FrameWalk::ID3v2FrameWalk(std::vector<uint8_t> tagBody, int tagVersion, uint8_t flags)
    : body(std::move(tagBody)), version(tagVersion), tagFlags(flags)
{
    // An empty body makes the first Next return false.
    if (version == 2 && (tagFlags & kTagCompressedV2)) {
        body.clear();
        return;
    }
    // Version 4 marks unsynchronisation on each frame as well.
    if (version != 4 && (tagFlags & kTagUnsynchronised))
        body = Resynchronised(body.data(), body.size());
    // This comes after the resynchronising, so the size and position refer to the restored bytes.
    if (version != 2 && (tagFlags & kTagExtendedHeader))
        SkipExtendedHeader();
}

// Version 3 counts the size after its own four bytes, version 4 with them.
void ID3v2FrameWalk::SkipExtendedHeader()
{
    if (body.size() < 4) {
        position = body.size();
        return;
    }
    // A version 3 size of 6 puts the first frame at 10; a size past the end leaves no frames.
    const uint64_t size = version == 3 ? 4 + BigEndian(body.data(), 4) : ID3Layout::SevenBitValue(body.data());
    position = size < body.size() ? size_t(size) : body.size();
}

uint64_t ID3v2FrameWalk::FrameSize(const uint8_t* header) const
{
    if (version == 2)
        return BigEndian(header + 3, 3);
    if (version == 4)
        return ID3Layout::SevenBitValue(header + 4);
    return BigEndian(header + 4, 4);
}

bool ID3v2FrameWalk::Next(Frame* frame)
{
    const size_t headerBytes = HeaderBytes();
    if (body.size() - position < headerBytes)
        return false;
    const uint8_t* header = body.data() + position;
    if (!IsIdentifier(header, version == 2 ? 3 : 4))
        return false;
    const uint64_t size = FrameSize(header);
    // The size is held against what is left after the header, so a frame may end exactly where the
    // tag does; a false return leaves the caller's frame untouched.
    if (size > body.size() - position - headerBytes)
        return false;
    Fill(header, size_t(size), frame);
    position += headerBytes + size_t(size);
    return true;
}

void ID3v2FrameWalk::Fill(const uint8_t* header, size_t size, Frame* frame) const
{
    const uint8_t* data = header + HeaderBytes();
    frame->id = version == 2 ? VersionThreeId(header) : std::string(reinterpret_cast<const char*>(header), 4);
    frame->flags[0] = version == 2 ? 0 : header[8];
    frame->flags[1] = version == 2 ? 0 : header[9];
    frame->readable = true;
    if (version == 3) {
        // In version 3, 0x80 marks compression and 0x40 encryption.
        frame->readable = (frame->flags[1] & 0xC0) == 0;
        frame->data.assign(data, data + size);
        return;
    }
    if (version == 2) {
        frame->data.assign(data, data + size);
        return;
    }
    // Version 4 has these two marks at 0x08 and 0x04.
    frame->readable = (frame->flags[1] & 0x0C) == 0;
    const bool unsynchronised = (frame->flags[1] & 0x02) || (tagFlags & kTagUnsynchronised);
    // Undone before the indicator is cut off, so the four bytes dropped are counted in restored
    // data.
    frame->data = unsynchronised ? Resynchronised(data, size) : std::vector<uint8_t>(data, data + size);
    // A data length indicator comes before the data itself.
    if ((frame->flags[1] & 0x01) && frame->data.size() >= 4)
        frame->data.erase(frame->data.begin(), frame->data.begin() + 4);
}
