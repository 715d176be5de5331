/*
 * Encodes interleaved 16-bit samples as WMA in an ASF container through FFmpeg, writing a file in
 * a scratch folder and returning its bytes. WmaEncoder holds the FFmpeg objects, and its Check
 * turns a negative result into an exception, whose unwinding frees them. EncodeWma opens the
 * codec, then the file, then sends blocks of samples, calling Drain after each send to move
 * finished packets into the container.
 */
#include "AudioFixtures.h"

#include <stdexcept>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "ScratchFolder.h"

namespace {

// Owns what one encode allocates, so every early return frees it.
struct WmaEncoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    AVStream* stream = nullptr;

    ~WmaEncoder()
    {
        // FFmpeg's free functions accept null, so this also works after a failure halfway through
        // set-up. The file is closed before the format context that points to it is freed.
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format != nullptr && format->pb != nullptr)
            avio_closep(&format->pb);
        avformat_free_context(format);
    }

    void Check(int result, const char* what) const
    {
        if (result < 0)
            throw std::runtime_error(std::string("WMA fixture: ") + what);
    }

    void Drain()
    {
        // Two negative results are normal ends: EAGAIN means the encoder wants more input, and EOF
        // follows the flush.
        int result;
        while ((result = avcodec_receive_packet(codec, packet)) == 0) {
            // Writing the header may change the stream's time base, so times are converted here.
            // At 44100 Hz, 44100 ticks become 1000 on a millisecond base.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = 0;
            Check(av_interleaved_write_frame(format, packet), "write");
        }
        if (result != AVERROR(EAGAIN) && result != AVERROR_EOF)
            Check(result, "encode");
    }
};

} // namespace

std::vector<uint8_t> EncodeWma(const std::vector<int16_t>& frames, int channels, int rate)
{
    av_log_set_level(AV_LOG_QUIET);
    // Declared before the encoder and so destroyed after it: the file is closed before the folder
    // object goes.
    ScratchFolder folder;
    const std::string path = folder.File("fixture.wma");
    WmaEncoder wma;
    wma.Check(avformat_alloc_output_context2(&wma.format, nullptr, "asf", path.c_str()), "container");
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
    if (encoder == nullptr)
        throw std::runtime_error("WMA fixture: no wmav2 encoder");
    wma.stream = avformat_new_stream(wma.format, nullptr);
    wma.codec = avcodec_alloc_context3(encoder);
    wma.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    wma.codec->sample_rate = rate;
    wma.codec->bit_rate = 128000;
    wma.codec->time_base = AVRational {1, rate};
    av_channel_layout_default(&wma.codec->ch_layout, channels);
    if (wma.format->oformat->flags & AVFMT_GLOBALHEADER)
        wma.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    wma.Check(avcodec_open2(wma.codec, encoder, nullptr), "open encoder");
    // Must follow avcodec_open2, which fills in the codec's extra data and frame size.
    wma.Check(avcodec_parameters_from_context(wma.stream->codecpar, wma.codec), "parameters");
    wma.stream->time_base = wma.codec->time_base;
    wma.Check(avio_open(&wma.format->pb, path.c_str(), AVIO_FLAG_WRITE), "open file");
    wma.Check(avformat_write_header(wma.format, nullptr), "header");

    wma.frame = av_frame_alloc();
    wma.packet = av_packet_alloc();
    // With 5000 frames and a block of 2048, the loop starts blocks at 0, 2048, 4096 and 6144; the
    // last is all silence.
    const int block = wma.codec->frame_size;
    const int count = int(frames.size()) / channels;
    // The encoder keeps its last block back; one more block of silence
    // brings every input frame out.
    for (int start = 0; start < count + block; start += block) {
        // av_frame_unref clears these fields at the end of a round, so they are set again each
        // time.
        wma.frame->nb_samples = block;
        wma.frame->format = AV_SAMPLE_FMT_FLTP;
        wma.frame->sample_rate = rate;
        wma.Check(av_channel_layout_copy(&wma.frame->ch_layout, &wma.codec->ch_layout), "layout");
        wma.Check(av_frame_get_buffer(wma.frame, 0), "frame");
        for (int c = 0; c < channels; ++c) {
            auto* plane = reinterpret_cast<float*>(wma.frame->extended_data[c]);
            for (int i = 0; i < block; ++i)
                plane[i] = start + i < count
                               ? float(frames[size_t(start + i) * size_t(channels) + size_t(c)]) / 32768.0f
                               : 0.0f;
        }
        // The time base is 1/rate, so a time stamp is simply a frame number.
        wma.frame->pts = start;
        wma.Check(avcodec_send_frame(wma.codec, wma.frame), "send");
        av_frame_unref(wma.frame);
        wma.Drain();
    }
    wma.Check(avcodec_send_frame(wma.codec, nullptr), "flush");
    wma.Drain();
    // The trailer needs the file still open, and closing writes out what is buffered before
    // ReadBytes reads it.
    wma.Check(av_write_trailer(wma.format), "trailer");
    avio_closep(&wma.format->pb);
    return ReadBytes(path);
}
