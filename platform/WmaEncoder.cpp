/*
 * Compresses 16-bit PCM to WMA version 2 with libavcodec and lets libavformat write it into an ASF
 * file. Encode checks its input, builds a State for this one run, and calls OpenCodec before
 * OpenContainer, because the container's header needs the opened codec's parameters. Each block
 * then passes through SendBlock, which converts it to float and calls Drain to move finished
 * packets into the container. The container's bytes reach the EncoderTarget through the
 * WritePacket and SeekFile callbacks, and Commit is called only after everything has been written.
 * The private steps all work on State, so they may run only inside Encode.
 */
#include "platform/WmaEncoder.h"

#include <cerrno>

#include "platform/AvLibraries.h"
#include "platform/EncoderTarget.h"
#include "platform/LastError.h"
#include "platform/PcmBlocks.h"

namespace platform {

namespace {

constexpr int kIoBytes = 65536;

// Called by libavformat when its buffer is to be written out. It answers the byte count or a
// negative error; EIO stands in when no system error is set, since AVERROR(0) is 0 and would not
// read as a failure.
int WritePacket(void* opaque, uint8_t* buffer, int size)
{
    auto* file = static_cast<EncoderTarget*>(opaque);
    return file->Write(buffer, size_t(size)) ? size : AVERROR(GetLastSystemError() ? GetLastSystemError() : EIO);
}

// The ASF header is written again at the end with the length filled in.
int64_t SeekFile(void* opaque, int64_t offset, int whence)
{
    auto* file = static_cast<EncoderTarget*>(opaque);
    // Only absolute positions are served. Other requests, such as libavformat's AVSEEK_SIZE
    // question about the file size, get EINVAL.
    if (whence != SEEK_SET || offset < 0)
        return AVERROR(EINVAL);
    return file->Seek(uint64_t(offset)) ? offset : AVERROR(GetLastSystemError());
}

} // namespace

// Owns the libav objects of one encode. The pointers start null and the free functions accept
// null, so the destructor works after a failure at any step of the setup.
struct WmaEncoder::State {
    State(const AvLibraries& libraries, const std::string& target) : av(libraries), file(target) {}
    ~State()
    {
        av.av_packet_free(&packet);
        av.av_frame_free(&frame);
        av.avcodec_free_context(&codec);
        // This frees the stream as well, but not the I/O context, which is released separately
        // below.
        av.avformat_free_context(format);
        // avio_context_free leaves the buffer alone, and libavformat may have replaced the one
        // first allocated, so it is freed through the pointer the context holds now.
        if (io != nullptr)
            av.av_freep(&io->buffer);
        av.avio_context_free(&io);
    }

    const AvLibraries& av;
    // The callbacks get this object's address. As a member it is destroyed after the destructor's
    // body, so it outlives the I/O context.
    EncoderTarget file;
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    bool writeFailed = false;
};

// Defined here because unique_ptr needs the complete State to destroy it.
WmaEncoder::WmaEncoder() = default;
WmaEncoder::~WmaEncoder() = default;

// On failure it just returns false: what was allocated so far stays in state and is freed with it.
bool WmaEncoder::OpenCodec(const PcmInput& input, int bitRate)
{
    const AvLibraries& av = state->av;
    const AVCodec* encoder = av.avcodec_find_encoder(AV_CODEC_ID_WMAV2);
    if (encoder == nullptr || av.avformat_alloc_output_context2(&state->format, nullptr, "asf", nullptr) < 0)
        return false;
    state->codec = av.avcodec_alloc_context3(encoder);
    state->frame = av.av_frame_alloc();
    state->packet = av.av_packet_alloc();
    state->stream = av.avformat_new_stream(state->format, nullptr);
    if (state->codec == nullptr || state->frame == nullptr || state->packet == nullptr || state->stream == nullptr)
        return false;
    AVCodecContext* codec = state->codec;
    codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec->sample_rate = input.sampleRate;
    codec->bit_rate = bitRate;
    // One tick is one sample frame, so a time stamp is a plain frame count: at 44100 Hz, 44100 is
    // one second.
    codec->time_base = AVRational {1, input.sampleRate};
    av.av_channel_layout_default(&codec->ch_layout, input.channels);
    // Must be set before the codec is opened, which is when it decides where its setup data goes.
    if (state->format->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The parameters are copied after opening, because opening the encoder fills some of them in.
    if (av.avcodec_open2(codec, encoder, nullptr) < 0 ||
        av.avcodec_parameters_from_context(state->stream->codecpar, codec) < 0)
        return false;
    state->stream->time_base = codec->time_base;
    return true;
}

bool WmaEncoder::OpenContainer(const WmaSettings& settings)
{
    const AvLibraries& av = state->av;
    const struct {
        const char* key;
        const std::string& value;
    } tags[] = {{"title", settings.title},
                {"artist", settings.artist},
                {"album", settings.album},
                {"date", settings.year},
                {"genre", settings.genre}};
    // Empty fields are left out of the file instead of being written as empty tags.
    for (const auto& tag : tags)
        if (!tag.value.empty())
            av.av_dict_set(&state->format->metadata, tag.key, tag.value.c_str(), 0);
    // The buffer must come from av_malloc, as libavformat may free or replace it.
    auto* buffer = static_cast<unsigned char*>(av.av_malloc(kIoBytes));
    if (buffer == nullptr)
        return false;
    state->io = av.avio_alloc_context(buffer, kIoBytes, 1, &state->file, nullptr, WritePacket, SeekFile);
    if (state->io == nullptr) {
        // No context has taken the buffer over yet, so State's destructor would not free it.
        av.av_free(buffer);
        return false;
    }
    state->format->pb = state->io;
    state->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The leading block keeps its time before zero (the encoder's delay is
    // taken off every time stamp), so the file's length is the audio's.
    state->format->avoid_negative_ts = AVFMT_AVOID_NEG_TS_DISABLED;
    // Bytes may fail in the callback without the call itself reporting it, so the context's error
    // field is checked too.
    return av.avformat_write_header(state->format, nullptr) >= 0 && state->io->error == 0;
}

// Moves every packet the encoder has ready into the container. EAGAIN means it wants more input
// and AVERROR_EOF that it is flushed; both are success, anything else is a failure.
bool WmaEncoder::Drain()
{
    const AvLibraries& av = state->av;
    int result;
    while ((result = av.avcodec_receive_packet(state->codec, state->packet)) == 0) {
        // Writing the header may have changed the stream's time base. If it counts milliseconds,
        // 4096 frames at 44100 Hz become 93.
        av.av_packet_rescale_ts(state->packet, state->codec->time_base, state->stream->time_base);
        state->packet->stream_index = 0;
        // This call takes over the packet's data and leaves the packet blank, ready for the next
        // round.
        if (av.av_interleaved_write_frame(state->format, state->packet) < 0 || state->io->error != 0)
            return false;
    }
    return result == AVERROR(EAGAIN) || result == AVERROR_EOF;
}

// Sends one full codec block, filling it with silence after `frames`. With `frames` 0 the samples
// are never read, so null is allowed.
bool WmaEncoder::SendBlock(const int16_t* samples, int frames, int64_t start)
{
    const AvLibraries& av = state->av;
    AVFrame* frame = state->frame;
    const int channels = state->codec->ch_layout.nb_channels;
    // Size, format and layout must be set before av_frame_get_buffer, which sizes the planes from
    // them.
    frame->nb_samples = state->codec->frame_size;
    frame->format = AV_SAMPLE_FMT_FLTP;
    frame->sample_rate = state->codec->sample_rate;
    if (av.av_channel_layout_copy(&frame->ch_layout, &state->codec->ch_layout) < 0 ||
        av.av_frame_get_buffer(frame, 0) < 0)
        return false;
    for (int c = 0; c < channels; ++c) {
        // The input is interleaved, the codec wants one plane per channel: in stereo, frame 3 of
        // channel 1 is sample 7. A sample of -16384 becomes -0.5.
        auto* plane = reinterpret_cast<float*>(frame->extended_data[c]);
        for (int i = 0; i < frame->nb_samples; ++i)
            plane[i] = i < frames ? float(samples[size_t(i) * size_t(channels) + size_t(c)]) / 32768.0f : 0.0f;
    }
    frame->pts = start;
    const int sent = av.avcodec_send_frame(state->codec, frame);
    // Releases this block's buffer, so that the next call can allocate a new one in the same
    // frame.
    av.av_frame_unref(frame);
    return sent >= 0 && Drain();
}

EncodeOutcome WmaEncoder::Encode(const PcmInput& input, const WmaSettings& settings, const std::string& target,
                                 const EncodeProgress& progress)
{
    const std::string problem = PcmInputProblem(input);
    if (!problem.empty())
        return {EncodeStatus::Failed, "WriteWMA: " + problem, 0};
    // Must precede the lookup in kWmaBitRates below.
    if (settings.qualityIndex < 0 || settings.qualityIndex >= int(std::size(kWmaBitRates)))
        return {EncodeStatus::Failed, "WriteWMA: No quality is chosen.", 0};
    if (input.sampleRate > 48000)
        return {EncodeStatus::Failed,
                "WriteWMA: Windows Media Audio cannot hold audio at " + std::to_string(input.sampleRate) + " Hz.", 0};
    std::string missing;
    const AvLibraries* libraries = AvLibraries::Get(&missing);
    if (libraries == nullptr)
        return {EncodeStatus::Failed, "WriteWMA: The WMA encoder cannot be loaded: " + missing, 0};
    const AvLibraries& av = *libraries;
    av.av_log_set_level(AV_LOG_QUIET);
    state = std::make_unique<State>(av, target);
    EncodeOutcome outcome = {EncodeStatus::Ok, {}, 0};
    const std::string writeFailed = "WriteWMA: Unable to write to WMA file " + target;
    // The target is opened only after the codec has accepted the audio.
    if (!OpenCodec(input, kWmaBitRates[settings.qualityIndex]))
        outcome = {EncodeStatus::Failed, "WriteWMA: The WMA encoder cannot encode this audio at this quality.", 0};
    else if (!state->file.Open() || !OpenContainer(settings))
        outcome = EncoderTarget::Failure(writeFailed);

    // The codec may be null after a failed OpenCodec. PcmBlocks then gets a size of 1, and the
    // failed status keeps the loop from running.
    const int block = state->codec != nullptr ? state->codec->frame_size : 0;
    PcmBlocks blocks(input, block > 0 ? block : 1);
    int64_t start = 0;
    // The encoder's leading delay: decoders keep the first block they decode
    // to themselves, so a block of silence goes first and the audio comes
    // out from its first frame. Without it the first block of audio was lost.
    if (outcome.status == EncodeStatus::Ok && state->codec->initial_padding > 0) {
        if (!SendBlock(nullptr, 0, start))
            outcome = EncoderTarget::Failure(writeFailed);
        start += block;
    }
    // The status is tested first, so no further block is read after a failure or after the
    // progress callback has answered false.
    while (outcome.status == EncodeStatus::Ok && blocks.Next()) {
        if (!SendBlock(blocks.Samples(), blocks.Frames(), start))
            outcome = EncoderTarget::Failure(writeFailed);
        else if (progress && !progress(blocks.BytesDone()))
            outcome = {EncodeStatus::Cancelled, {}, 0};
        start += block;
    }
    // The order matters: the null frame ends the input, Drain collects the last packets, the
    // trailer completes the file, and the flush pushes out buffered bytes so that the error field
    // is final before Commit.
    if (outcome.status == EncodeStatus::Ok) {
        // With the leading block in front every block of audio is out once
        // it is sent: a block of silence after it would only lengthen the file.
        if (av.avcodec_send_frame(state->codec, nullptr) < 0 || !Drain() ||
            av.av_write_trailer(state->format) < 0 || (av.avio_flush(state->io), state->io->error != 0))
            outcome = EncoderTarget::Failure(writeFailed);
        else if (!state->file.Commit())
            outcome = EncoderTarget::Failure("WriteWMA: Failed to move newly written file over existing file " +
                                             target);
    }
    state.reset();
    return outcome;
}

} // namespace platform
