/*
 * Checks a Vorbis comment header packet and takes out its vendor text, and builds a new packet
 * from a vendor text and a list of comments. Reading walks the packet through a cursor that
 * refuses to move past the end; writing appends length-prefixed texts in the same layout.
 */
#include "VorbisCommentPacket.h"

#include <cstring>

#include "LittleEndian.h"

namespace {

constexpr uint8_t kCommentHeaderType = 3;
constexpr char kCodecName[] = "vorbis";
// Leaves out the terminating zero, which the packet does not hold.
constexpr size_t kCodecNameLength = sizeof kCodecName - 1;

class PacketCursor {
public:
    PacketCursor(const uint8_t* data, size_t size) : data(data), left(size) {}

    bool Skip(size_t count)
    {
        // Compared with what is left before data moves, so a refused skip leaves the cursor where
        // it was.
        if (count > left)
            return false;
        data += count;
        left -= count;
        return true;
    }
    bool Length(uint32_t* value)
    {
        if (left < 4)
            return false;
        *value = uint32_t(ReadLittleEndian(data, 4));
        return Skip(4);
    }
    const uint8_t* Here() const { return data; }
    size_t Left() const { return left; }

private:
    const uint8_t* data;
    size_t left;
};

void AppendLength(std::vector<uint8_t>& out, size_t length)
{
    AppendLittleEndian(out, length, 4);
}

void AppendText(std::vector<uint8_t>& out, const std::string& text)
{
    AppendLength(out, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace

bool VorbisCommentPacket::ReadVendor(const uint8_t* data, size_t size, std::string* vendor)
{
    if (size < 1 + kCodecNameLength || data[0] != kCommentHeaderType ||
        std::memcmp(data + 1, kCodecName, kCodecNameLength) != 0)
        return false;
    PacketCursor cursor(data + 1 + kCodecNameLength, size - 1 - kCodecNameLength);
    uint32_t vendorLength = 0;
    if (!cursor.Length(&vendorLength) || vendorLength > cursor.Left())
        return false;
    const uint8_t* vendorText = cursor.Here();
    cursor.Skip(vendorLength);
    uint32_t count = 0;
    // Each comment takes at least its four length bytes.
    if (!cursor.Length(&count) || count > cursor.Left() / 4)
        return false;
    // Walks over the comments to reach the framing byte, their contents not kept.
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        if (!cursor.Length(&length) || !cursor.Skip(length))
            return false;
    }
    if (cursor.Left() < 1 || (cursor.Here()[0] & 1) == 0)
        return false;
    // Set only after every check has passed, so on failure the caller's string is unchanged.
    vendor->assign(reinterpret_cast<const char*>(vendorText), vendorLength);
    return true;
}

std::vector<uint8_t> VorbisCommentPacket::Build(const std::string& vendor, const std::vector<std::string>& comments)
{
    // Type, name, vendor length, vendor, count and framing byte: 16 bytes with an empty vendor,
    // and a comment "A=b" adds 4 + 3.
    size_t total = 1 + kCodecNameLength + 4 + vendor.size() + 4 + 1;
    for (const std::string& comment : comments)
        total += 4 + comment.size();
    std::vector<uint8_t> out;
    out.reserve(total);
    out.push_back(kCommentHeaderType);
    out.insert(out.end(), kCodecName, kCodecName + kCodecNameLength);
    AppendText(out, vendor);
    AppendLength(out, comments.size());
    for (const std::string& comment : comments)
        AppendText(out, comment);
    out.push_back(1); // framing bit
    return out;
}
