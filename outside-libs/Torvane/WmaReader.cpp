/*
 * Decodes the Windows Media Audio stream of an ASF file to interleaved 16-bit PCM. Open has to
 * succeed first: it builds the chain from the descriptor through a custom I/O context and the
 * demuxer to the decoder and resampler. DecodeInto then pulls packets from the demuxer,
 * SendAndDrain turns each into frames, and WriteFrame converts those and writes them out. One
 * frame and one conversion buffer are reused throughout.
 */
#include "WmaReader.h"

#include <cerrno>
#include <unistd.h>

#include "OutputFile.h"
#include "ProgressReporter.h"

namespace {

constexpr int kIoBufferBytes = 1 << 16;
constexpr int kMostChannels = 64;

bool IsWindowsMediaAudio(AVCodecID id)
{
    return id == AV_CODEC_ID_WMAV1 || id == AV_CODEC_ID_WMAV2 || id == AV_CODEC_ID_WMAPRO ||
           id == AV_CODEC_ID_WMALOSSLESS || id == AV_CODEC_ID_WMAVOICE;
}

} // namespace

WmaReader::WmaReader(int fd, uint64_t bytes) : descriptor(fd), size(bytes) {}

WmaReader::~WmaReader()
{
    av_frame_free(&frame);
    swr_free(&resampler);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    // Closing the demuxer leaves a custom I/O context alone, so it is freed here, after its last
    // user. The buffer is taken from the context because libavformat may have replaced the one
    // OpenInput allocated.
    if (io != nullptr)
        av_freep(&io->buffer);
    avio_context_free(&io);
}

int WmaReader::ReadPacket(void* opaque, uint8_t* buffer, int bytes)
{
    auto* self = static_cast<WmaReader*>(opaque);
    for (;;) {
        const ssize_t got = ::read(self->descriptor, buffer, size_t(bytes));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return AVERROR(EIO);
        // A read of 0 bytes means the end of the file, which libavformat expects as AVERROR_EOF
        // and not as 0.
        return got == 0 ? AVERROR_EOF : int(got);
    }
}

int64_t WmaReader::Seek(void* opaque, int64_t offset, int whence)
{
    auto* self = static_cast<WmaReader*>(opaque);
    // AVSEEK_SIZE asks for the length and must not move the position. AVSEEK_FORCE is only a hint,
    // masked off because lseek knows nothing of it.
    if (whence & AVSEEK_SIZE)
        return int64_t(self->size);
    const off_t at = ::lseek(self->descriptor, off_t(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(EIO) : int64_t(at);
}

// Names the ASF demuxer outright, so no other container is probed for. What was built before a
// failure stays in the members for the destructor.
bool WmaReader::OpenInput()
{
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
    if (buffer == nullptr)
        return false;
    io = avio_alloc_context(buffer, kIoBufferBytes, 0, this, &WmaReader::ReadPacket, nullptr, &WmaReader::Seek);
    // Until the context exists the buffer belongs to this function; afterwards it is reached
    // through io.
    if (io == nullptr) {
        av_free(buffer);
        return false;
    }
    format = avformat_alloc_context();
    if (format == nullptr)
        return false;
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure avformat_open_input frees the context and clears the pointer.
    return avformat_open_input(&format, nullptr, av_find_input_format("asf"), nullptr) == 0 &&
           avformat_find_stream_info(format, nullptr) >= 0;
}

bool WmaReader::OpenDecoder()
{
    streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (streamIndex < 0)
        return false;
    const AVCodecParameters* parameters = format->streams[streamIndex]->codecpar;
    if (!IsWindowsMediaAudio(parameters->codec_id))
        return false;
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
    if (codec == nullptr || avcodec_parameters_to_context(codec, parameters) < 0 ||
        avcodec_open2(codec, decoder, nullptr) < 0)
        return false;
    const int channels = codec->ch_layout.nb_channels;
    // The upper bound also keeps the count within the int16_t that Torvane narrows it to.
    if (channels < 1 || channels > kMostChannels || codec->sample_rate <= 0)
        return false;
    frame = av_frame_alloc();
    // Layout and rate are the same on both sides, so only the sample format changes, for example
    // from planar float to interleaved 16-bit.
    return frame != nullptr &&
           swr_alloc_set_opts2(&resampler, &codec->ch_layout, AV_SAMPLE_FMT_S16, codec->sample_rate,
                               &codec->ch_layout, codec->sample_fmt, codec->sample_rate, 0, nullptr) == 0 &&
           swr_init(resampler) == 0;
}

bool WmaReader::Open()
{
    // This level holds for the whole process, not just for this reader.
    av_log_set_level(AV_LOG_QUIET);
    return OpenInput() && OpenDecoder();
}

int WmaReader::Channels() const
{
    return codec ? codec->ch_layout.nb_channels : 0;
}

int WmaReader::SampleRate() const
{
    return codec ? codec->sample_rate : 0;
}

bool WmaReader::WriteFrame(OutputFile& output)
{
    // The decoder may change its layout or rate inside a stream; a PCM file
    // has one format, so such a stream is refused.
    if (frame->ch_layout.nb_channels != Channels() || frame->sample_rate != SampleRate() ||
        frame->format != codec->sample_fmt || frame->nb_samples < 0)
        return false;
    const int frameBytes = Channels() * 2;
    // An upper bound on the samples per channel: 2048 of them in stereo need 2048 * 4 = 8192
    // bytes. Only the number swr_convert returns is written.
    const int capacity = swr_get_out_samples(resampler, frame->nb_samples);
    if (capacity < 0)
        return false;
    converted.resize(size_t(capacity) * size_t(frameBytes));
    uint8_t* out = converted.data();
    // Planar audio has one plane per channel, and extended_data reaches them all where the fixed
    // data array ends at eight.
    const int got = swr_convert(resampler, &out, capacity, const_cast<const uint8_t**>(frame->extended_data),
                                frame->nb_samples);
    return got >= 0 && output.Write(converted.data(), size_t(got) * size_t(frameBytes));
}

bool WmaReader::SendAndDrain(const AVPacket* packet, OutputFile& output)
{
    // A damaged packet is skipped, as players do; the stream goes on.
    const int sent = avcodec_send_packet(codec, packet);
    // EAGAIN counts as a failure: each earlier call that succeeded emptied the decoder, so it has
    // room for a new packet.
    if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR_EOF)
        return false;
    for (;;) {
        const int received = avcodec_receive_frame(codec, frame);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received == AVERROR_INVALIDDATA)
            continue;
        if (received < 0)
            return false;
        const bool written = WriteFrame(output);
        // Released before the result is looked at, so the frame is let go on failure too.
        av_frame_unref(frame);
        if (!written)
            return false;
    }
}

DecodeOutcome WmaReader::DecodeInto(OutputFile& output, ProgressReporter& progress)
{
    AVPacket* packet = av_packet_alloc();
    if (packet == nullptr)
        return DecodeOutcome::Failed;
    DecodeOutcome outcome = DecodeOutcome::Done;
    for (;;) {
        // Progress is the demuxer's byte position against the file size; a negative position,
        // which is an error code, is reported as 0.
        if (!progress.Report(uint64_t(avio_tell(io) > 0 ? avio_tell(io) : 0), size)) {
            outcome = DecodeOutcome::Cancelled;
            break;
        }
        const int read = av_read_frame(format, packet);
        if (read == AVERROR_EOF)
            break;
        if (read < 0) {
            outcome = DecodeOutcome::Failed;
            break;
        }
        // Packets of other streams are passed over but still have to be unreferenced below.
        const bool ok = packet->stream_index != streamIndex || SendAndDrain(packet, output);
        av_packet_unref(packet);
        if (!ok) {
            outcome = DecodeOutcome::Failed;
            break;
        }
    }
    av_packet_free(&packet);
    // A null packet tells the decoder that the input is over, so it gives out the frames it still
    // holds. After a cancel or a failure this is skipped.
    if (outcome == DecodeOutcome::Done && !SendAndDrain(nullptr, output))
        outcome = DecodeOutcome::Failed;
    // As damaged packets are skipped, a stream with nothing but those gets here without an error;
    // having written no samples, it fails.
    if (outcome == DecodeOutcome::Done && output.Written() == 0)
        outcome = DecodeOutcome::Failed;
    return outcome;
}
