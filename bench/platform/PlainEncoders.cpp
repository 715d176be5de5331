/*
 * Three separate encoders that take interleaved 16-bit samples from memory and write a finished
 * file through the codec library alone. Each follows the same course: configure the library, feed
 * it the samples block by block, write whatever it hands back, signal the end of input to get the
 * remainder, then close the file. A running `ok` flag stops the feeding at the first failure while
 * the cleanup still runs.
 */
#include "PlainEncoders.h"

#include <cstdio>

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr int kBlockFrames = 8192;

} // namespace

bool PlainLameEncode(const std::vector<int16_t>& frames, int channels, int rate, const std::string& path)
{
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, channels);
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_brate(lame, 128);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_quality(lame, 5);
    // LAME reads the file back to place its Info frame.
    FILE* out = std::fopen(path.c_str(), "w+b");
    bool ok = out != nullptr && lame_init_params(lame) >= 0;
    // LAME's documented worst case for one call, 1.25 bytes per sample plus 7200: here 10240 +
    // 7200 = 17440 bytes. It has to grow with the block size.
    std::vector<unsigned char> buffer(kBlockFrames * 5 / 4 + 7200);
    std::vector<int16_t> block;
    const size_t count = frames.size() / size_t(channels);
    for (size_t start = 0; ok && start < count; start += kBlockFrames) {
        // The last block may be short: 20000 frames go in as 8192, 8192 and 3616.
        const size_t n = count - start < size_t(kBlockFrames) ? count - start : size_t(kBlockFrames);
        block.assign(frames.begin() + long(start * size_t(channels)), frames.begin() + long((start + n) * size_t(channels)));
        const int bytes = lame_encode_buffer_interleaved(lame, block.data(), int(n), buffer.data(), int(buffer.size()));
        // Zero bytes is a normal answer while LAME is still collecting input; only a negative
        // result is an error.
        ok = bytes >= 0 && std::fwrite(buffer.data(), 1, size_t(bytes), out) == size_t(bytes);
    }
    // After an earlier failure the -1 makes `ok` false below before the write is tried, which
    // matters because `out` may be null.
    const int flushed = ok ? lame_encode_flush(lame, buffer.data(), int(buffer.size())) : -1;
    ok = flushed >= 0 && std::fwrite(buffer.data(), 1, size_t(flushed), out) == size_t(flushed);
    // Has to follow the flush, since the Info frame at the start of the file describes the whole
    // stream.
    if (ok)
        lame_mp3_tags_fid(lame, out);
    // Closing writes out buffered data and can fail, so its result counts too.
    if (out != nullptr)
        ok = std::fclose(out) == 0 && ok;
    lame_close(lame);
    return ok;
}

bool PlainVorbisEncode(const std::vector<int16_t>& frames, int channels, int rate, const std::string& path)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // The order is fixed: the nominal rate picks the mode, the null control call then turns
    // bitrate management off, and only then is the setup completed. The 128000 is thus a quality
    // target, not an enforced rate.
    if (vorbis_encode_setup_managed(&info, channels, rate, -1, 128000, -1) != 0 ||
        vorbis_encode_ctl(&info, OV_ECTL_RATEMANAGE2_SET, nullptr) != 0 || vorbis_encode_setup_init(&info) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    FILE* out = std::fopen(path.c_str(), "wb");
    bool ok = out != nullptr;
    ogg_page page;
    ogg_packet packet, header, commentHeader, codeHeader;
    // After a failure this writes nothing, but the loops calling it still run on and empty the
    // stream.
    auto writePage = [&] {
        ok = ok && std::fwrite(page.header, 1, size_t(page.header_len), out) == size_t(page.header_len) &&
             std::fwrite(page.body, 1, size_t(page.body_len), out) == size_t(page.body_len);
    };
    // Carries data from samples to file: each complete block is analysed, passed through the
    // bitrate stage, taken out as packets and gathered into pages. A page is written only once it
    // is full, so some packets stay in the stream between calls.
    auto analyse = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    writePage();
            }
        }
    };
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing forces out even a partly filled page, so the audio starts on a fresh page, as the
    // Vorbis mapping in Ogg requires.
    while (ogg_stream_flush(&stream, &page))
        writePage();
    const int count = int(frames.size()) / channels;
    for (int start = 0; ok && start < count; start += 4096) {
        const int n = count - start < 4096 ? count - start : 4096;
        float** buffer = vorbis_analysis_buffer(&dsp, n);
        // Splits the interleaved samples into one array per channel and scales them to -1..1:
        // -32768 becomes -1.0 and 16384 becomes 0.5.
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = float(frames[size_t(start + i) * size_t(channels) + size_t(c)]) / 32768.0f;
        vorbis_analysis_wrote(&dsp, n);
        analyse();
    }
    // Zero samples marks the end of the input. The analysis after it yields the final blocks, and
    // the flush writes the last, partly filled page.
    vorbis_analysis_wrote(&dsp, 0);
    analyse();
    while (ogg_stream_flush(&stream, &page))
        writePage();
    if (out != nullptr)
        ok = std::fclose(out) == 0 && ok;
    ogg_stream_clear(&stream);
    // The block and the analysis state go before `info`, which they were built on.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ok;
}

bool PlainWmaEncode(const std::vector<int16_t>& frames, int channels, int rate, const std::string& path)
{
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* format = nullptr;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
    if (encoder == nullptr || avformat_alloc_output_context2(&format, nullptr, "asf", path.c_str()) < 0)
        return false;
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec->sample_rate = rate;
    codec->bit_rate = 128000;
    codec->time_base = AVRational {1, rate};
    av_channel_layout_default(&codec->ch_layout, channels);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // The codec is opened first because that fills in the parameters copied to the stream, and the
    // header is written from those.
    bool ok = avcodec_open2(codec, encoder, nullptr) >= 0 &&
              avcodec_parameters_from_context(stream->codecpar, codec) >= 0 &&
              avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(format, nullptr) >= 0;
    stream->time_base = codec->time_base;
    auto drain = [&] {
        while (ok && avcodec_receive_packet(codec, packet) == 0) {
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = 0;
            ok = av_interleaved_write_frame(format, packet) >= 0;
        }
    };
    // The encoder sets its frame size when opened, so it can't be read earlier.
    const int block = ok ? codec->frame_size : 0;
    const int count = int(frames.size()) / channels;
    // Runs one block past the samples, so silence follows the tail. With a block of 2048 and 5000
    // frames the starts are 0, 2048, 4096 and 6144: the third block has 904 real frames and the
    // fourth is all silence.
    for (int start = 0; ok && start < count + block; start += block) {
        frame->nb_samples = block;
        frame->format = AV_SAMPLE_FMT_FLTP;
        frame->sample_rate = rate;
        // The buffer is sized from the frame's sample count, format and layout. The unref at the
        // end of each pass resets these, so they are set anew every time.
        ok = av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout) >= 0 && av_frame_get_buffer(frame, 0) >= 0;
        for (int c = 0; ok && c < channels; ++c) {
            auto* plane = reinterpret_cast<float*>(frame->extended_data[c]);
            for (int i = 0; i < block; ++i)
                plane[i] = start + i < count ? float(frames[size_t(start + i) * size_t(channels) + size_t(c)]) / 32768.0f
                                             : 0.0f;
        }
        // The codec's time base is 1/rate, so the frame position is itself the timestamp: at 44100
        // Hz, 44100 means one second.
        frame->pts = start;
        ok = ok && avcodec_send_frame(codec, frame) >= 0;
        av_frame_unref(frame);
        drain();
    }
    // A null frame ends the input; the packets then drained must be written before the trailer.
    ok = ok && avcodec_send_frame(codec, nullptr) >= 0;
    drain();
    ok = ok && av_write_trailer(format) >= 0;
    // The file was opened here with avio_open, and freeing the format context does not close it.
    if (format->pb != nullptr)
        avio_closep(&format->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_free_context(format);
    return ok;
}
