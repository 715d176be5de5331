/*
 * Turns PCM audio into an Ogg Vorbis file: samples go into libvorbis's analysis buffer, come back
 * as packets, and are packed by libogg into pages that are written to the target. Encode drives
 * the run and creates a State for it, which Setup, Analyse and WritePages work on, so these three
 * may be called only while that State exists. The target is committed once, after the last page is
 * written; a failure or a cancel before that ends the run without a commit. TakesBitRate asks the
 * library the same question as Setup's first attempt, but needs no State.
 */
#include "platform/OggVorbisEncoder.h"

#include <random>

#include <vorbis/vorbisenc.h>

#include "platform/EncoderTarget.h"
#include "platform/PcmBlocks.h"

namespace platform {

namespace {

// Also sets how often progress is reported and a cancel can take effect: at 44100 Hz, 4096 frames
// are about 93 ms of audio.
constexpr int kBlockFrames = 4096;

// Streams joined end to end make a valid chained file only when their
// serial numbers differ, so each export draws its own.
int StreamSerial()
{
    std::random_device source;
    return int(source());
}

} // namespace

// Every library object with the flag that says it needs clearing, so any
// return clears exactly what was set up.
struct OggVorbisEncoder::State {
    explicit State(const std::string& target) : file(target) {}
    ~State()
    {
        // Clearing runs against the order of setup, because the block refers to the dsp state and
        // the dsp state refers to info.
        if (streamReady)
            ogg_stream_clear(&stream);
        if (blockReady)
            vorbis_block_clear(&block);
        if (dspReady)
            vorbis_dsp_clear(&dsp);
        // These two carry no flag, as Encode initialises both right after it creates the State.
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    EncoderTarget file;
    vorbis_info info {};
    vorbis_comment comment {};
    vorbis_dsp_state dsp {};
    vorbis_block block {};
    ogg_stream_state stream {};
    bool dspReady = false;
    bool blockReady = false;
    bool streamReady = false;
};

OggVorbisEncoder::OggVorbisEncoder() = default;
OggVorbisEncoder::~OggVorbisEncoder() = default;

bool OggVorbisEncoder::Setup(const PcmInput& input, int bitRate)
{
    vorbis_info& info = state->info;
    // Variable rate around the nominal: bit-rate management off.
    if (vorbis_encode_setup_managed(&info, input.channels, input.sampleRate, -1, long(bitRate) * 1000, -1) == 0 &&
        vorbis_encode_ctl(&info, OV_ECTL_RATEMANAGE2_SET, nullptr) == 0 && vorbis_encode_setup_init(&info) == 0)
        return true;
    // Out of the range libvorbisenc has for this rate and channel count:
    // the nearest end of its quality range.
    const bool high = bitRate >= 128;
    // Walks the quality range in tenths: from 128 kbit/s up it tries 1.0, 0.9 and so on down to
    // -0.1, below that it starts at -0.1 and climbs to 1.0. The first quality accepted wins.
    for (int step = 0; step <= 11; ++step) {
        // Each try starts from a newly initialised info, so nothing of a refused setup carries
        // over.
        vorbis_info_clear(&info);
        vorbis_info_init(&info);
        const float quality = high ? 1.0f - 0.1f * float(step) : -0.1f + 0.1f * float(step);
        if (vorbis_encode_init_vbr(&info, input.channels, input.sampleRate, quality) == 0)
            return true;
    }
    return false;
}

bool OggVorbisEncoder::TakesBitRate(int channels, int sampleRate, int bitRate)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Keep these calls the same as the first attempt in Setup; otherwise the answer no longer
    // tells whether Encode will get by without its quality fallback.
    const bool takes = vorbis_encode_setup_managed(&info, channels, sampleRate, -1, long(bitRate) * 1000, -1) == 0 &&
                       vorbis_encode_ctl(&info, OV_ECTL_RATEMANAGE2_SET, nullptr) == 0 &&
                       vorbis_encode_setup_init(&info) == 0;
    vorbis_info_clear(&info);
    return takes;
}

bool OggVorbisEncoder::WritePages(bool flush)
{
    ogg_page page;
    // Pageout gives a page only once enough data has gathered, while flush also forces out a
    // part-filled one. The page points into the stream's own memory, so it is written before
    // libogg is called on the stream again.
    while (flush ? ogg_stream_flush(&state->stream, &page) : ogg_stream_pageout(&state->stream, &page)) {
        if (!state->file.Write(page.header, size_t(page.header_len)) ||
            !state->file.Write(page.body, size_t(page.body_len)))
            return false;
    }
    return true;
}

bool OggVorbisEncoder::Analyse()
{
    ogg_packet packet;
    // Runs until libvorbis wants more samples, so it has to be called after each
    // vorbis_analysis_wrote, the closing one included.
    while (vorbis_analysis_blockout(&state->dsp, &state->block) == 1) {
        // No packet is asked for here, since with the bit-rate interface it comes from
        // vorbis_bitrate_flushpacket.
        vorbis_analysis(&state->block, nullptr);
        vorbis_bitrate_addblock(&state->block);
        while (vorbis_bitrate_flushpacket(&state->dsp, &packet)) {
            ogg_stream_packetin(&state->stream, &packet);
            if (!WritePages(false))
                return false;
        }
    }
    return true;
}

EncodeOutcome OggVorbisEncoder::Encode(const PcmInput& input, const OggVorbisSettings& settings,
                                       const std::string& target, const EncodeProgress& progress)
{
    // Checked before anything is set up, because the code below relies on one or two channels and
    // a positive sample rate.
    const std::string problem = PcmInputProblem(input);
    if (!problem.empty())
        return {EncodeStatus::Failed, "WriteOGG: " + problem, 0};
    state = std::make_unique<State>(target);
    vorbis_info_init(&state->info);
    vorbis_comment_init(&state->comment);
    if (!Setup(input, settings.bitRate)) {
        state.reset();
        return {EncodeStatus::Failed,
                "WriteOGG: The Ogg Vorbis encoder cannot encode audio at " + std::to_string(input.sampleRate) +
                    " Hz.",
                0};
    }
    for (const auto& [key, value] : settings.comments)
        vorbis_comment_add_tag(&state->comment, key.c_str(), value.c_str());
    // The dsp state needs the finished info and the block needs the dsp state, so this order is
    // fixed. Each flag is raised right after its object is initialised.
    vorbis_analysis_init(&state->dsp, &state->info);
    state->dspReady = true;
    vorbis_block_init(&state->dsp, &state->block);
    state->blockReady = true;
    ogg_stream_init(&state->stream, StreamSerial());
    state->streamReady = true;

    EncodeOutcome outcome = {EncodeStatus::Ok, {}, 0};
    const std::string writeFailed = "WriteOGG: Unable to write to OGG file " + target;
    ogg_packet header, comments, codebooks;
    // A Vorbis stream must begin with these three packets in this order: identification, comments,
    // codebooks.
    vorbis_analysis_headerout(&state->dsp, &state->comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&state->stream, &header);
    ogg_stream_packetin(&state->stream, &comments);
    ogg_stream_packetin(&state->stream, &codebooks);
    // The audio starts on a page of its own, as players expect.
    if (!state->file.Open() || !WritePages(true))
        outcome = EncoderTarget::Failure(writeFailed);

    PcmBlocks blocks(input, kBlockFrames);
    while (outcome.status == EncodeStatus::Ok && blocks.Next()) {
        // The library wants one float array per channel, while the block is interleaved, so the
        // samples are dealt out frame by frame. Dividing by 32768 maps -32768 to -1.0 and 16384 to
        // 0.5.
        float** buffer = vorbis_analysis_buffer(&state->dsp, blocks.Frames());
        const int16_t* samples = blocks.Samples();
        for (int i = 0; i < blocks.Frames(); ++i)
            for (int c = 0; c < input.channels; ++c)
                buffer[c][i] = float(*samples++) / 32768.0f;
        // The last block may be shorter than kBlockFrames. The count is never 0 here, as Next
        // returns false instead of giving an empty block; a 0 would end the stream early.
        vorbis_analysis_wrote(&state->dsp, blocks.Frames());
        if (!Analyse())
            outcome = EncoderTarget::Failure(writeFailed);
        else if (progress && !progress(blocks.BytesDone()))
            outcome = {EncodeStatus::Cancelled, {}, 0};
    }
    if (outcome.status == EncodeStatus::Ok) {
        // Zero frames tells libvorbis that the audio has ended, which makes it release the blocks
        // it still holds. They have to be drained and flushed before Commit, or the file would
        // lack its end.
        vorbis_analysis_wrote(&state->dsp, 0);
        if (!Analyse() || !WritePages(true))
            outcome = EncoderTarget::Failure(writeFailed);
        else if (!state->file.Commit())
            outcome = EncoderTarget::Failure("WriteOGG: Failed to move newly written file over existing file " +
                                             target);
    }
    state.reset();
    return outcome;
}

} // namespace platform
