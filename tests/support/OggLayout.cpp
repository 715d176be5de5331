/*
 * Takes Ogg bytes apart into logical streams, and pages packets into such bytes, both through
 * libogg. The reader hands the whole file to a sync state, which yields pages, and each page to a
 * stream state, which yields packets. One stream state serves the whole file and follows one
 * serial number at a time, so chained streams can be read but interleaved ones cannot.
 */
#include "OggLayout.h"

#include <cstring>

#include <ogg/ogg.h>

namespace {

// The comment header starts with a type byte and "vorbis", seven bytes, then a little-endian
// length and the vendor text. A packet too short for what it claims gives an empty string.
std::string VendorOf(const std::vector<uint8_t>& packet)
{
    constexpr size_t kLengthAt = 7;
    if (packet.size() < kLengthAt + 4)
        return {};
    uint32_t length = 0;
    for (int i = 3; i >= 0; --i)
        length = length << 8 | packet[kLengthAt + size_t(i)];
    // The size check above keeps this subtraction from wrapping.
    if (length > packet.size() - kLengthAt - 4)
        return {};
    return std::string(packet.begin() + kLengthAt + 4, packet.begin() + kLengthAt + 4 + length);
}

void Append(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

void FlushInto(ogg_stream_state& stream, std::vector<uint8_t>& out)
{
    ogg_page page;
    // Flushing closes a page even when it is not full, which is what puts page breaks at chosen
    // packets.
    while (ogg_stream_flush(&stream, &page) != 0)
        Append(out, page);
}

void PacketIn(ogg_stream_state& stream, const std::vector<uint8_t>& bytes, size_t number, size_t count)
{
    ogg_packet packet{};
    packet.packet = const_cast<unsigned char*>(bytes.data());
    packet.bytes = long(bytes.size());
    packet.b_o_s = number == 0;
    packet.e_o_s = number + 1 == count;
    // Headers stand at position 0 and each later packet adds 1024: packet 3 gets 1024, packet 4
    // gets 2048.
    packet.granulepos = number < 3 ? 0 : ogg_int64_t(number - 2) * 1024;
    packet.packetno = ogg_int64_t(number);
    ogg_stream_packetin(&stream, &packet);
}

} // namespace

OggLayout ReadOggLayout(const std::vector<uint8_t>& bytes)
{
    OggLayout layout;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, long(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, long(bytes.size()));
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0);
    bool intact = true;
    ogg_page page;
    for (int got; (got = ogg_sync_pageout(&sync, &page)) != 0;) {
        // A negative result means bytes were skipped to find the next page; reading goes on, but
        // the file no longer counts as intact.
        if (got < 0) {
            intact = false;
            continue;
        }
        if (ogg_page_bos(&page)) {
            layout.streams.emplace_back();
            layout.streams.back().serial = ogg_page_serialno(&page);
            // Has to come before the page goes in, since libogg refuses a page whose serial number
            // differs from the state's.
            ogg_stream_reset_serialno(&stream, ogg_page_serialno(&page));
        }
        if (layout.streams.empty() || ogg_stream_pagein(&stream, &page) != 0) {
            intact = false;
            continue;
        }
        OggLogicalStream& current = layout.streams.back();
        current.pageNumbers.push_back(uint32_t(ogg_page_pageno(&page)));
        ogg_packet packet;
        // The packet points into the stream state's own memory, so its bytes are copied out before
        // the next call.
        while (ogg_stream_packetout(&stream, &packet) > 0)
            current.packets.emplace_back(packet.packet, packet.packet + packet.bytes);
        if (current.packets.size() > 1 && current.vendor.empty())
            current.vendor = VendorOf(current.packets[1]);
    }
    // Bytes still unread at the end, such as a last page cut short, also make the file not intact.
    layout.intact = intact && sync.fill == sync.returned;
    ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return layout;
}

std::vector<uint8_t> PageOggPackets(int serial, const std::vector<std::vector<uint8_t>>& packets, bool audioWithHeaders)
{
    std::vector<uint8_t> out;
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);
    for (size_t i = 0; i < packets.size(); ++i) {
        PacketIn(stream, packets[i], i, packets.size());
        // Packet 0 is flushed alone. The next flush follows packet 2, or packet 3 when the first
        // audio packet is to share the headers' page.
        if (i == 0 || i == (audioWithHeaders ? 3u : 2u))
            FlushInto(stream, out);
    }
    FlushInto(stream, out);
    ogg_stream_clear(&stream);
    return out;
}
