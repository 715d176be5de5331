/*
 * Encodes PCM audio into an MP3 file with LAME. Encode checks the input, has Setup configure the
 * encoder, then writes the ID3v2 tag, the audio block by block, LAME's remaining output and the
 * ID3v1 tag. Last it goes back to fill in the Info frame and commits the file, so a failure or a
 * cancel on the way returns before Commit. TakesBitRate runs the same Setup without a file to
 * learn whether a bit rate would hold.
 */
#include "platform/Mp3Encoder.h"

#include <cstdarg>
#include <memory>
#include <vector>

#include <lame/lame.h>

#include "platform/EncoderTarget.h"
#include "platform/LastError.h"
#include "platform/PcmBlocks.h"

namespace platform {

namespace {

// Also the interval between progress calls: about 0.19 seconds of audio at 44100 Hz. The output
// buffer follows from it, 10240 + 7200 = 17440 bytes.
constexpr int kBlockFrames = 8192;
// LAME's own bound for the output of one call, with room for the flush.
constexpr size_t kOutputBytes = kBlockFrames * 5 / 4 + 7200;
// A first guess for the ID3 tags, which WriteTag can outgrow, but a fixed limit for the Info
// frame.
constexpr size_t kTagBytes = 2880;

void Quiet(const char*, va_list) {}

struct LameClose {
    void operator()(lame_global_flags* lame) const { lame_close(lame); }
};
using Lame = std::unique_ptr<lame_global_flags, LameClose>;

void SetTags(lame_global_flags* lame, const Mp3Settings& settings)
{
    id3tag_init(lame);
    id3tag_add_v2(lame);
    const struct {
        const std::string& text;
        void (*set)(lame_global_flags*, const char*);
    } fields[] = {{settings.title, id3tag_set_title},   {settings.artist, id3tag_set_artist},
                  {settings.album, id3tag_set_album},   {settings.year, id3tag_set_year},
                  {settings.comment, id3tag_set_comment}};
    for (const auto& field : fields)
        if (!field.text.empty())
            field.set(lame, field.text.c_str());
    // LAME takes the genre as text, which may be its number. A value outside the range, such as
    // -1, leaves the genre unset.
    if (settings.genre >= 0 && settings.genre <= 147)
        id3tag_set_genre(lame, std::to_string(settings.genre).c_str());
}

// Returns null when LAME cannot start or refuses the combination. Settings and tags must be in
// place before lame_init_params, which checks them and fixes the encoder's configuration.
Lame Setup(const PcmInput& input, const Mp3Settings& settings)
{
    Lame lame(lame_init());
    if (!lame)
        return lame;
    lame_set_errorf(lame.get(), Quiet);
    lame_set_debugf(lame.get(), Quiet);
    lame_set_msgf(lame.get(), Quiet);
    lame_set_num_channels(lame.get(), input.channels);
    lame_set_in_samplerate(lame.get(), input.sampleRate);
    // Left unset, the output rate would be LAME's choice, which may resample the audio to suit the
    // bit rate.
    lame_set_out_samplerate(lame.get(), input.sampleRate);
    lame_set_brate(lame.get(), settings.bitRate);
    lame_set_mode(lame.get(), input.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_quality(lame.get(), 5);
    // Makes LAME put a placeholder frame ahead of the audio, which Encode overwrites at the end.
    lame_set_bWriteVbrTag(lame.get(), 1);
    // The tags are written here, so the Info frame's place is known.
    lame_set_write_id3tag_automatic(lame.get(), 0);
    SetTags(lame.get(), settings);
    if (lame_init_params(lame.get()) < 0)
        lame.reset();
    return lame;
}

// `get` selects the ID3v2 or the ID3v1 tag. No tag at all, 0 bytes, counts as success.
bool WriteTag(EncoderTarget& file, lame_global_flags* lame, size_t (*get)(lame_global_flags*, unsigned char*, size_t),
              size_t* written)
{
    std::vector<unsigned char> tag(kTagBytes);
    size_t bytes = get(lame, tag.data(), tag.size());
    // For a buffer that is too small LAME answers the size needed and fills nothing: a tag of 5000
    // bytes does not fit 2880, so the buffer grows and the tag is fetched again.
    if (bytes > tag.size()) {
        tag.resize(bytes);
        bytes = get(lame, tag.data(), tag.size());
    }
    *written = bytes;
    return bytes == 0 || file.Write(tag.data(), bytes);
}

} // namespace

bool IsMp3SampleRate(int rate)
{
    for (const int allowed : {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000})
        if (rate == allowed)
            return true;
    return false;
}

// LAME may accept a setup yet settle on another bit rate, so success alone is not enough: the rate
// it reports must equal the one asked for.
bool Mp3Encoder::TakesBitRate(int channels, int sampleRate, int bitRate)
{
    PcmInput input;
    input.channels = channels;
    input.bitsPerSample = 16;
    input.sampleRate = sampleRate;
    Mp3Settings settings;
    settings.bitRate = bitRate;
    const Lame lame = Setup(input, settings);
    return lame && lame_get_brate(lame.get()) == bitRate;
}

EncodeOutcome Mp3Encoder::Encode(const PcmInput& input, const Mp3Settings& settings, const std::string& target,
                                 const EncodeProgress& progress)
{
    const std::string problem = PcmInputProblem(input);
    if (!problem.empty())
        return {EncodeStatus::Failed, "WriteMP3: " + problem, 0};
    if (!IsMp3SampleRate(input.sampleRate))
        return {EncodeStatus::Failed,
                "WriteMP3: MP3 cannot hold audio at " + std::to_string(input.sampleRate) + " Hz.", 0};
    Lame lame = Setup(input, settings);
    if (!lame)
        return {EncodeStatus::Failed,
                "WriteMP3: The MP3 encoder cannot encode at " + std::to_string(settings.bitRate) + " kbit/s.", 0};

    EncoderTarget file(target);
    const std::string writeFailed = "WriteMP3: Unable to write to MP3 file " + target;
    // The size of the ID3v2 tag is also the offset of the first MP3 frame: after a tag of 2000
    // bytes the Info frame starts at byte 2000.
    size_t infoFrameAt = 0;
    if (!file.Open() || !WriteTag(file, lame.get(), lame_get_id3v2_tag, &infoFrameAt))
        return EncoderTarget::Failure(writeFailed);

    PcmBlocks blocks(input, kBlockFrames);
    std::vector<unsigned char> out(kOutputBytes);
    while (blocks.Next()) {
        // The interleaved call expects two channels. For mono the same samples are passed twice,
        // as the other call takes a left and a right pointer.
        const int bytes = input.channels == 2
                              ? lame_encode_buffer_interleaved(lame.get(), blocks.Samples(), blocks.Frames(),
                                                               out.data(), int(out.size()))
                              : lame_encode_buffer(lame.get(), blocks.Samples(), blocks.Samples(), blocks.Frames(),
                                                   out.data(), int(out.size()));
        // 0 is no error: LAME holds samples back until it can complete a frame.
        if (bytes < 0)
            return {EncodeStatus::Failed, "WriteMP3: The MP3 encoder failed.", 0};
        if (!file.Write(out.data(), size_t(bytes)))
            return EncoderTarget::Failure(writeFailed);
        if (progress && !progress(blocks.BytesDone()))
            return {EncodeStatus::Cancelled, {}, 0};
    }
    // Brings out the samples LAME still holds. It must precede the ID3v1 tag, which belongs at the
    // very end of the file, and the Info frame, which describes the finished stream.
    const int flushed = lame_encode_flush(lame.get(), out.data(), int(out.size()));
    if (flushed < 0)
        return {EncodeStatus::Failed, "WriteMP3: The MP3 encoder failed.", 0};
    size_t ignored = 0;
    if (!file.Write(out.data(), size_t(flushed)) || !WriteTag(file, lame.get(), lame_get_id3v1_tag, &ignored))
        return EncoderTarget::Failure(writeFailed);
    // The Info frame replaces the empty frame LAME left after the ID3v2 tag.
    std::vector<unsigned char> info(kTagBytes);
    const size_t infoBytes = lame_get_lametag_frame(lame.get(), info.data(), info.size());
    // A size of 0 or one above the buffer means LAME supplied no frame; the placeholder then stays
    // and the encode still succeeds.
    if (infoBytes > 0 && infoBytes <= info.size() &&
        (!file.Seek(infoFrameAt) || !file.Write(info.data(), infoBytes)))
        return EncoderTarget::Failure(writeFailed);
    if (!file.Commit())
        return EncoderTarget::Failure("WriteMP3: Failed to move newly written file over existing file " + target);
    return {EncodeStatus::Ok, {}, 0};
}

} // namespace platform
