/*
 * Encodes 16-bit frames to a whole Ogg Vorbis stream in memory. The three header packets are paged
 * first; the samples then go to the encoder in chunks, and Drain moves the finished blocks on into
 * packets and pages after each. The libraries' states build on one another, so they are cleared in
 * the reverse of the order they were set up.
 */
#include "AudioFixtures.h"

#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace {

constexpr int kFeedFrames = 1024;

void Append(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Runs until the encoder has no complete block left. A call may add nothing to `out`, as samples
// wait in the encoder and packets in the stream until there are enough.
void Drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::vector<uint8_t>& out)
{
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            // Unlike a flush, pageout gives a page only once enough data has gathered.
            while (ogg_stream_pageout(&stream, &page))
                Append(out, page);
        }
    }
}

} // namespace

std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& frames, int channels, int rate,
                                     const std::vector<std::string>& comments, int serial)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("libvorbisenc refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    for (const std::string& text : comments)
        vorbis_comment_add(&comment, text.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::vector<uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing here makes the first audio packet start on a fresh page, as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page))
        Append(out, page);

    const int count = int(frames.size()) / channels;
    for (int start = 0; start < count; start += kFeedFrames) {
        // The last chunk takes what remains: 2500 frames go in as 1024, 1024 and 452.
        const int n = count - start < kFeedFrames ? count - start : kFeedFrames;
        float** buffer = vorbis_analysis_buffer(&dsp, n);
        // The encoder wants one float array per channel; dividing by 32768 maps -32768 to -1.0 and
        // keeps 32767 just below 1.0.
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = float(frames[size_t(start + i) * size_t(channels) + size_t(c)]) / 32768.0f;
        vorbis_analysis_wrote(&dsp, n);
        Drain(dsp, block, stream, out);
    }
    // Zero frames mark the end of the signal. Without this the last samples would stay in the
    // encoder and no packet would be marked as the last.
    vorbis_analysis_wrote(&dsp, 0);
    Drain(dsp, block, stream, out);
    while (ogg_stream_flush(&stream, &page))
        Append(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
