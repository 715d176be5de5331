#include "VorbisStreamRewriter.h"

#include "OggPageReader.h"
#include "OutsideComments.h"
#include "VorbisCommentPacket.h"

namespace {

constexpr int kHeaderPacketCount = 3;
constexpr size_t kSequenceOffset = 18;
constexpr uint64_t kRunBytes = 1 << 20;

ogg_packet HeaderPacket(std::vector<uint8_t>& bytes, int number)
{
    ogg_packet packet{};
    packet.packet = bytes.data();
    packet.bytes = long(bytes.size());
    packet.b_o_s = number == 0 ? 1 : 0;
    packet.granulepos = 0;
    packet.packetno = number;
    return packet;
}

// The last lacing value of a page is 255 when a packet goes on past it.
bool EndsWithinPacket(const ogg_page& page)
{
    const int segments = page.header[26];
    return segments > 0 && page.header[27 + segments - 1] == 255;
}

} // namespace

VorbisStreamRewriter::VorbisStreamRewriter(const std::vector<std::string>& comments, Sink sink)
    : comments(comments), sink(std::move(sink))
{
    ogg_stream_init(&input, 0);
}

VorbisStreamRewriter::~VorbisStreamRewriter()
{
    ClearCodec();
    ogg_stream_clear(&input);
}

void VorbisStreamRewriter::ClearCodec()
{
    if (!codecReady)
        return;
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    codecReady = false;
}

int VorbisStreamRewriter::Run(OggPageReader& reader)
{
    bool anyStream = false;
    for (;;) {
        ogg_page page;
        switch (reader.Next(&page)) {
        case OggPageReader::Result::ReadFailed:
            return HALVOKE_WRITE_FAILED;
        case OggPageReader::Result::Damaged:
            return HALVOKE_NOT_VORBIS;
        case OggPageReader::Result::End:
            // A last stream cut off after its headers is copied as it is,
            // as a reader would take it; one cut within them is not Vorbis.
            return anyStream && phase != Phase::Headers ? EndRun() : HALVOKE_NOT_VORBIS;
        case OggPageReader::Result::Page:
            break;
        }
        anyStream = true;
        const int status =
            phase == Phase::Audio ? TakeAudioPage(page, reader.PageStart(), reader.PageEnd()) : TakePage(page);
        if (status != HALVOKE_OK)
            return status;
    }
}

int VorbisStreamRewriter::TakePage(ogg_page& page)
{
    if (phase == Phase::Headers)
        return TakeHeaderPage(page);
    return ogg_page_bos(&page) ? StartStream(page) : HALVOKE_NOT_VORBIS;
}

int VorbisStreamRewriter::TakeAudioPage(ogg_page& page, uint64_t start, uint64_t end)
{
    if (ogg_page_serialno(&page) != serial || ogg_page_bos(&page))
        return HALVOKE_NOT_VORBIS;
    if (ogg_page_eos(&page))
        phase = Phase::BetweenStreams;
    if (sequenceShift != 0)
        return Renumber(page);
    // Pages lie end to end, so a run grows by each page after it.
    if (runStart == runEnd)
        runStart = start;
    runEnd = end;
    // Handed on a part at a time, the copy of one part runs while the next
    // is checked.
    return runEnd - runStart >= kRunBytes ? EndRun() : HALVOKE_OK;
}

int VorbisStreamRewriter::StartStream(ogg_page& page)
{
    serial = ogg_page_serialno(&page);
    ogg_stream_reset_serialno(&input, serial);
    ClearCodec();
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    codecReady = true;
    headerPackets = 0;
    phase = Phase::Headers;
    return TakeHeaderPage(page);
}

int VorbisStreamRewriter::TakeHeaderPage(ogg_page& page)
{
    // libogg gives the flags as the bits they are, not as 0 or 1.
    const bool beginning = ogg_page_bos(&page) != 0;
    if (ogg_page_serialno(&page) != serial || (beginning && headerPackets != 0) || ogg_page_eos(&page) ||
        ogg_stream_pagein(&input, &page) != 0)
        return HALVOKE_NOT_VORBIS;
    lastHeaderPage = uint32_t(ogg_page_pageno(&page));
    while (headerPackets < kHeaderPacketCount) {
        ogg_packet packet;
        const int got = ogg_stream_packetout(&input, &packet);
        if (got == 0)
            return HALVOKE_OK;
        if (got < 0)
            return HALVOKE_NOT_VORBIS;
        if (const int status = TakeHeaderPacket(packet); status != HALVOKE_OK)
            return status;
    }
    // Audio must begin on a page of its own, or the header pages could not
    // be replaced without touching it.
    if (ogg_stream_packetpeek(&input, nullptr) != 0 || EndsWithinPacket(page))
        return HALVOKE_NOT_VORBIS;
    phase = Phase::Audio;
    return WriteHeaders();
}

int VorbisStreamRewriter::TakeHeaderPacket(ogg_packet& packet)
{
    const int number = headerPackets++;
    std::vector<uint8_t> bytes(packet.packet, packet.packet + packet.bytes);
    if (number == 1) {
        std::string vendor;
        if (!VorbisCommentPacket::ReadVendor(packet.packet, size_t(packet.bytes), &vendor))
            return HALVOKE_NOT_VORBIS;
        // libvorbis checks the header the file will carry, not the old one.
        bytes = VorbisCommentPacket::Build(vendor, comments);
    }
    ogg_packet checked = HeaderPacket(bytes, number);
    if (vorbis_synthesis_headerin(&info, &comment, &checked) != 0)
        return HALVOKE_NOT_VORBIS;
    (number == 0 ? identification : number == 1 ? newComments : setup) = std::move(bytes);
    return HALVOKE_OK;
}

int VorbisStreamRewriter::WriteHeaders()
{
    if (const int status = EndRun(); status != HALVOKE_OK)
        return status;
    ogg_stream_state out;
    ogg_stream_init(&out, serial);
    // The identification header has the first page to itself.
    ogg_packet first = HeaderPacket(identification, 0);
    ogg_packet second = HeaderPacket(newComments, 1);
    ogg_packet third = HeaderPacket(setup, 2);
    uint32_t pages = 0;
    int status = ogg_stream_packetin(&out, &first) == 0 ? WritePagesOf(out, &pages) : HALVOKE_WRITE_FAILED;
    if (status == HALVOKE_OK)
        status = ogg_stream_packetin(&out, &second) == 0 && ogg_stream_packetin(&out, &third) == 0
                     ? WritePagesOf(out, &pages)
                     : HALVOKE_WRITE_FAILED;
    ogg_stream_clear(&out);
    // Unsigned arithmetic wraps as the 32-bit page numbers do.
    sequenceShift = pages - (lastHeaderPage + 1u);
    newComments = {};
    return status;
}

int VorbisStreamRewriter::WritePagesOf(ogg_stream_state& out, uint32_t* pages)
{
    ogg_page page;
    while (ogg_stream_flush(&out, &page) != 0) {
        if (!Write(page))
            return HALVOKE_WRITE_FAILED;
        ++*pages;
    }
    return ogg_stream_check(&out) == 0 ? HALVOKE_OK : HALVOKE_WRITE_FAILED;
}

// The page changed where it lies in the reader's memory: a new number and
// so a new CRC.
int VorbisStreamRewriter::Renumber(ogg_page& page)
{
    const uint32_t sequence = uint32_t(ogg_page_pageno(&page)) + sequenceShift;
    for (int i = 0; i < 4; ++i)
        page.header[kSequenceOffset + size_t(i)] = uint8_t(sequence >> (8 * i));
    ogg_page_checksum_set(&page);
    return Write(page) ? HALVOKE_OK : HALVOKE_WRITE_FAILED;
}

int VorbisStreamRewriter::EndRun()
{
    const bool copied = runStart == runEnd || sink.copy(runStart, runEnd);
    runStart = runEnd = 0;
    return copied ? HALVOKE_OK : HALVOKE_WRITE_FAILED;
}

bool VorbisStreamRewriter::Write(const ogg_page& page)
{
    return sink.write(page.header, size_t(page.header_len)) && sink.write(page.body, size_t(page.body_len));
}
