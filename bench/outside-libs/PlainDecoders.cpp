/*
 * Three separate loops that each decode one compressed file to raw 16-bit samples, using only the
 * codec library. They share no state. Each opens its source and its output, repeats read and write
 * until the library reports the end, then releases what it acquired. Failures are carried in a
 * running `ok` flag, so most error paths still reach the cleanup at the bottom.
 */
#include "PlainDecoders.h"

#include <cstdio>
#include <vector>

#include <mpg123.h>
#include <vorbis/vorbisfile.h>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

bool PlainMpg123Decode(const std::string& mp3, const std::string& pcm)
{
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    FILE* out = std::fopen(pcm.c_str(), "wb");
    bool ok = handle && out && mpg123_open(handle, mp3.c_str()) == MPG123_OK;
    std::vector<unsigned char> block(1 << 15);
    size_t done = 0;
    int result = MPG123_OK;
    // MPG123_DONE ends the loop with `ok` still true. MPG123_NEW_FORMAT is news about the sample
    // format, not an error, so it has to pass; with no bytes delivered, the write of 0 matches
    // `done` and the loop goes on.
    while (ok && (result = mpg123_read(handle, block.data(), block.size(), &done)) != MPG123_DONE) {
        ok = (result == MPG123_OK || result == MPG123_NEW_FORMAT) && std::fwrite(block.data(), 1, done, out) == done;
    }
    if (out)
        std::fclose(out);
    if (handle) {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
    return ok;
}

bool PlainVorbisfileDecode(const std::string& ogg, const std::string& pcm)
{
    OggVorbis_File file;
    // A failed open leaves nothing to clear and the output not yet created, hence the direct
    // return.
    if (ov_fopen(ogg.c_str(), &file) != 0)
        return false;
    FILE* out = std::fopen(pcm.c_str(), "wb");
    std::vector<char> block(4096);
    int section = 0;
    long got = 0;
    bool ok = out != nullptr;
    // The arguments ask for little-endian, 2-byte, signed samples. The result counts bytes and may
    // be less than the block; 0 is the end, and a negative value, such as a gap in the data, fails
    // the decode.
    while (ok && (got = ov_read(&file, block.data(), int(block.size()), 0, 2, 1, &section)) != 0)
        ok = got > 0 && std::fwrite(block.data(), 1, size_t(got), out) == size_t(got);
    if (out)
        std::fclose(out);
    ov_clear(&file);
    return ok;
}

bool PlainLibavDecode(const std::string& wma, const std::string& pcm)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, wma.c_str(), nullptr, nullptr) != 0)
        return false;
    avformat_find_stream_info(format, nullptr);
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // With no audio stream the index is negative, which leaves `decoder` and `codec` null and `ok`
    // false, so the reading is skipped.
    const AVCodec* decoder = index >= 0 ? avcodec_find_decoder(format->streams[index]->codecpar->codec_id) : nullptr;
    AVCodecContext* codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
    bool ok = codec && avcodec_parameters_to_context(codec, format->streams[index]->codecpar) >= 0 &&
              avcodec_open2(codec, decoder, nullptr) == 0;
    SwrContext* resampler = nullptr;
    // Rate and layout are the same on both sides; only the sample format changes, to interleaved
    // 16-bit.
    ok = ok && swr_alloc_set_opts2(&resampler, &codec->ch_layout, AV_SAMPLE_FMT_S16, codec->sample_rate,
                                   &codec->ch_layout, codec->sample_fmt, codec->sample_rate, 0, nullptr) == 0 &&
         swr_init(resampler) == 0;
    FILE* out = std::fopen(pcm.c_str(), "wb");
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::vector<uint8_t> converted;
    // One packet may yield no frame or several, so this takes frames until the decoder has none
    // ready.
    auto drain = [&]() {
        while (avcodec_receive_frame(codec, frame) == 0) {
            const int channels = codec->ch_layout.nb_channels;
            // Two bytes per sample: 2048 stereo frames need 8192 bytes.
            converted.resize(size_t(frame->nb_samples) * size_t(channels) * 2);
            uint8_t* target = converted.data();
            const int got = swr_convert(resampler, &target, frame->nb_samples,
                                        const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            std::fwrite(converted.data(), 1, size_t(got) * size_t(channels) * 2, out);
        }
    };
    while (ok && out && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(codec, packet) >= 0)
            drain();
        av_packet_unref(packet);
    }
    // A null packet tells the decoder that the input has ended, so it releases the frames it still
    // holds.
    if (ok) {
        avcodec_send_packet(codec, nullptr);
        drain();
    }
    if (out)
        std::fclose(out);
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&resampler);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return ok && out;
}
