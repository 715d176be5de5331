#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <ogg/ogg.h>
#include <vorbis/codec.h>

class OggPageReader;

// Copies an Ogg Vorbis file page by page with the comment header of every
// logical stream (chained streams one after another) replaced. Each
// stream's three header packets are checked with libvorbis and paged anew;
// its later pages are copied with their sequence numbers moved by the
// change in the number of header pages and their CRC set again. Where the
// new headers take as many pages as the old ones, the later pages stay as
// they are, and each run of them goes to the new file as one copy of the
// old file's bytes once every page of it has been checked. Streams
// interleaved with one another, other codecs, header pages that also carry
// audio, and a stream that ends within its headers are refused.
class VorbisStreamRewriter {
public:
    // Takes the bytes of the new file in order; false when they cannot be written.
    struct Sink {
        std::function<bool(const uint8_t* data, size_t size)> write;
        // Bytes `from`..`to` of the file being read.
        std::function<bool(uint64_t from, uint64_t to)> copy;
    };

    VorbisStreamRewriter(const std::vector<std::string>& comments, Sink sink);
    ~VorbisStreamRewriter();
    VorbisStreamRewriter(const VorbisStreamRewriter&) = delete;
    VorbisStreamRewriter& operator=(const VorbisStreamRewriter&) = delete;

    // A HALVOKE_ status.
    int Run(OggPageReader& reader);

private:
    enum class Phase { BetweenStreams, Headers, Audio };

    int TakePage(ogg_page& page);
    int StartStream(ogg_page& page);
    int TakeHeaderPage(ogg_page& page);
    int TakeHeaderPacket(ogg_packet& packet);
    int WriteHeaders();
    int WritePagesOf(ogg_stream_state& out, uint32_t* pages);
    int TakeAudioPage(ogg_page& page, uint64_t start, uint64_t end);
    int Renumber(ogg_page& page);
    int EndRun();
    bool Write(const ogg_page& page);
    void ClearCodec();

    const std::vector<std::string>& comments;
    Sink sink;
    Phase phase = Phase::BetweenStreams;
    int serial = 0;
    ogg_stream_state input;
    vorbis_info info;
    vorbis_comment comment;
    bool codecReady = false;
    int headerPackets = 0;
    uint32_t lastHeaderPage = 0;
    uint32_t sequenceShift = 0;
    std::vector<uint8_t> identification;
    std::vector<uint8_t> newComments;
    std::vector<uint8_t> setup;
    // The unchanged pages checked but not yet copied, as a range of the file.
    uint64_t runStart = 0;
    uint64_t runEnd = 0;
};
