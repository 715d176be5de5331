/*
 * Checks Drovask on wave files built byte by byte, so that the expected output is known exactly.
 * Small helpers stack up from little-endian numbers to chunks to a whole RIFF file, with the audio
 * either right after a plain header or moved to byte 4096. The tests write such a file to a
 * scratch folder, decode it, and compare the reported format, the byte count and the output with
 * the bytes put in. Others cover progress, cancelling, null arguments, sample widths that are
 * reported but not written, and compressed audio.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "OutsideDecoderCalls.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"

namespace {

// A fixed seed gives the same bytes on every run, and the varied values show up a shifted,
// repeated or missing stretch that silence would hide. The unsigned arithmetic wraps by
// definition.
std::vector<uint8_t> PatternBytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = uint8_t(state >> 16);
    }
    return bytes;
}

void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Lowest byte first: Little(5000, 4) gives 88 13 00 00.
std::vector<uint8_t> Little(uint32_t value, int bytes)
{
    std::vector<uint8_t> out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
    return out;
}

// One RIFF chunk, padded to an even length as writers must.
std::vector<uint8_t> Chunk(const char* tag, const std::vector<uint8_t>& body, uint32_t declared)
{
    // The declared length is written as given and leaves out the padding byte. A "LIST" chunk with
    // a 5-byte body declares 5 but takes 8 + 5 + 1 = 14 bytes.
    std::vector<uint8_t> out(tag, tag + 4);
    Append(out, Little(declared, 4));
    Append(out, body);
    if (body.size() % 2 != 0)
        out.push_back(0);
    return out;
}

std::vector<uint8_t> Chunk(const char* tag, const std::vector<uint8_t>& body)
{
    return Chunk(tag, body, uint32_t(body.size()));
}

// The format chunk's body, plain or in the extensible layout with the PCM
// sub-format.
std::vector<uint8_t> FormatBody(int channels, int rate, int bits, bool extensible)
{
    // Bytes in one frame over all channels, 4 for 16-bit stereo; the byte rate below is this times
    // the sample rate.
    const uint32_t blockAlign = uint32_t(channels * bits / 8);
    std::vector<uint8_t> body = Little(extensible ? 0xFFFE : 1, 2);
    for (const std::vector<uint8_t>& field : {Little(uint32_t(channels), 2), Little(uint32_t(rate), 4),
                                              Little(uint32_t(rate) * blockAlign, 4), Little(blockAlign, 2),
                                              Little(uint32_t(bits), 2)})
        Append(body, field);
    if (extensible) {
        // The 22 is the number of bytes that follow it: 2 for the bits, 4 for the channel mask and
        // 16 for the sub-format. The body grows from 16 to 40 bytes.
        for (const std::vector<uint8_t>& field : {Little(22, 2), Little(uint32_t(bits), 2), Little(3, 4)})
            Append(body, field);
        Append(body, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    }
    return body;
}

std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks)
{
    // The form type belongs to the RIFF chunk's body, so the declared size counts it and comes to
    // the file size less 8.
    std::vector<uint8_t> body {'W', 'A', 'V', 'E'};
    for (const std::vector<uint8_t>& chunk : chunks)
        Append(body, chunk);
    return Chunk("RIFF", body);
}

// The chunks of a wave: the format, `before`, the data (padded to start at
// byte 4096 when `onBlock`), then `after`; empty chunks are left out.
std::vector<std::vector<uint8_t>> Layout(const std::vector<uint8_t>& format, const std::vector<uint8_t>& before,
                                         const std::vector<uint8_t>& data, const std::vector<uint8_t>& after,
                                         bool onBlock)
{
    std::vector<std::vector<uint8_t>> chunks {Chunk("fmt ", format)};
    if (!before.empty())
        chunks.push_back(before);
    if (onBlock) {
        // Counts what precedes the audio apart from the filler's body: 12 bytes of RIFF header and
        // the headers of the JUNK and data chunks. With a plain format chunk of 24 bytes that
        // makes 52, so the filler is 4044 bytes and the audio starts at 4096. The earlier chunks
        // must leave room, or the unsigned subtraction wraps.
        size_t used = 12 + 8 + 8;
        for (const std::vector<uint8_t>& chunk : chunks)
            used += chunk.size();
        // Every chunk has an even length, so the filler is even too and gets no padding byte,
        // which would push the audio off the block.
        chunks.push_back(Chunk("JUNK", std::vector<uint8_t>(4096 - used)));
    }
    chunks.push_back(Chunk("data", data));
    if (!after.empty())
        chunks.push_back(after);
    return chunks;
}

struct PassThroughCase {
    int channels;
    int bits;
    int rate;
};

} // namespace

TEST(Drovask, PassesEightAndSixteenBitSamplesThroughUnchanged)
{
    OutsideDecoderCalls calls;
    ASSERT_TRUE(calls.AllLoaded());
    for (const PassThroughCase c : {PassThroughCase {1, 8, 11025}, PassThroughCase {2, 8, 22050},
                                    PassThroughCase {1, 16, 44100}, PassThroughCase {2, 16, 48000}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        ScratchFolder folder;
        // An odd number of frames, so the 8-bit mono case also has an odd number of data bytes.
        const size_t frames = 10007;
        const std::vector<uint8_t> samples = PatternBytes(frames * size_t(c.channels * c.bits / 8));
        WriteBytes(folder.File("in.wav"), MakeWave(c.channels, c.rate, c.bits, samples));

        const WaveDecode d = calls.Drovask(folder.File("in.wav"), folder.File("out.pcm"));
        EXPECT_EQ(d.result, DECODER_OK);
        EXPECT_EQ(d.bits, c.bits);
        EXPECT_EQ(d.channels, c.channels);
        EXPECT_EQ(d.sampleRate, c.rate);
        EXPECT_EQ(d.bytesPerSecond, c.rate * c.channels * c.bits / 8);
        EXPECT_EQ(d.pcmBytes, samples.size());
        EXPECT_EQ(ReadBytes(folder.File("out.pcm")), samples);
    }
}

// Files whose audio does not start at byte 44: chunks before and after the
// data, odd chunk lengths and their padding, the extensible format, a part
// frame at the end of the data, audio longer than one copy block, and data
// padded to start on a file system block, as some recorders write it. The
// output is the whole frames of the data chunk, byte for byte.
TEST(Drovask, PassesTheDataChunkThroughWhereverItLies)
{
    OutsideDecoderCalls calls;
    ASSERT_TRUE(calls.AllLoaded());
    struct LayoutCase {
        const char* name;
        int channels;
        int bits;
        size_t frames;
        bool extensible;
        std::vector<uint8_t> before;
        std::vector<uint8_t> after;
        // Extra bytes after the last whole frame. They are inside the data chunk and counted in
        // its length, yet must not reach the output.
        size_t partFrame;
        bool onBlock;
    };
    // Its five-byte body forces a padding byte, so a reader that goes by the declared length alone
    // looks for the next chunk one byte too early.
    const std::vector<uint8_t> list = Chunk("LIST", {'I', 'N', 'F', 'O', 'x'});
    const std::vector<uint8_t> fact = Chunk("fact", Little(5000, 4));
    const LayoutCase cases[] = {
        {"odd chunk before the data", 2, 16, 10007, false, list, {}, 0, false},
        {"part frame, then a chunk", 1, 16, 5000, false, {}, list, 1, false},
        {"extensible format on a block", 2, 16, 10007, true, {}, {}, 0, true},
        {"odd chunk, data on a block, part frame, chunk after", 1, 16, 5000, false, list, list, 1, true},
        {"8-bit on a block after a fact chunk", 1, 8, 5001, false, fact, list, 0, true},
        {"on a block, longer than one copy block", 2, 16, (1u << 20) + 3, false, {}, {}, 3, true},
        {"after a plain header, longer than one copy block", 2, 16, (2u << 20) + 3, false, {}, {}, 0, false},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::vector<uint8_t> data = PatternBytes(c.frames * size_t(c.channels * c.bits / 8) + c.partFrame);
        WriteBytes(folder.File("in.wav"), Riff(Layout(FormatBody(c.channels, 44100, c.bits, c.extensible), c.before,
                                                      data, c.after, c.onBlock)));

        const WaveDecode d = calls.Drovask(folder.File("in.wav"), folder.File("out.pcm"));
        EXPECT_EQ(d.result, DECODER_OK);
        EXPECT_EQ(d.bits, c.bits);
        EXPECT_EQ(d.channels, c.channels);
        // Takes the part frame off again to get the expected output: 5000 mono 16-bit frames and 1
        // byte are 10001 bytes of data and 10000 of output.
        const std::vector<uint8_t> frames(data.begin(), data.end() - long(c.partFrame));
        EXPECT_EQ(d.pcmBytes, frames.size());
        EXPECT_TRUE(ReadBytes(folder.File("out.pcm")) == frames);
    }
}

// Audio on a block and audio after a plain header take different ways to the
// output; both are cut short and both stop when asked alike.
TEST(Drovask, CutAndStoppedFilesEndAlikeWhereverTheAudioStarts)
{
    OutsideDecoderCalls calls;
    const std::vector<uint8_t> data = PatternBytes(4 * 100000);
    for (const bool onBlock : {false, true}) {
        SCOPED_TRACE(onBlock ? "on a block" : "after a plain header");
        ScratchFolder folder;
        const std::vector<uint8_t> whole = Riff(Layout(FormatBody(2, 44100, 16, false), {}, data, {}, onBlock));
        // The data is the last chunk, so this keeps half of it and 3 bytes more: 200003 of 400000.
        // Those 3 bytes are less than a frame, and 200000 bytes are expected in the output.
        const size_t cut = whole.size() - data.size() / 2 + 3;
        WriteBytes(folder.File("in.wav"), std::vector<uint8_t>(whole.begin(), whole.begin() + long(cut)));
        const WaveDecode d = calls.Drovask(folder.File("in.wav"), folder.File("out.pcm"));
        EXPECT_EQ(d.result, DECODER_ENDED_EARLY);
        EXPECT_EQ(d.pcmBytes, data.size() / 2);
        const std::vector<uint8_t> kept(data.begin(), data.begin() + long(data.size() / 2));
        EXPECT_TRUE(ReadBytes(folder.File("out.pcm")) == kept);

        ProgressLog::Reset(2);
        const WaveDecode stopped = calls.Drovask(folder.File("in.wav"), folder.File("out.pcm"), StopOnCall);
        EXPECT_EQ(stopped.result, DECODER_CANCELLED);
        // The decode of the cut file has already written out.pcm, so the stopped run must treat it
        // as an output that was there before.
        EXPECT_TRUE(OutputUntouched(folder.File("out.pcm"), true));
    }
}

// Widths other than 8 and 16 still give DECODER_OK with the true width, and the byte count of 0 is
// what tells a caller that there are no samples. Format tag 3 is floating point, so 32 bits is
// tried both as integer and as float.
TEST(Drovask, ReportsOtherWidthsAndWritesNoSamples)
{
    OutsideDecoderCalls calls;
    struct WidthCase {
        int bits;
        int formatTag;
    };
    for (const WidthCase c : {WidthCase {24, 1}, WidthCase {32, 1}, WidthCase {32, 3}}) {
        SCOPED_TRACE(c.bits);
        ScratchFolder folder;
        // In stereo a frame takes bits / 4 bytes, 6 for 24 bits and 8 for 32, so each file holds
        // 4000 whole frames.
        WriteBytes(folder.File("in.wav"), MakeWave(2, 44100, c.bits, PatternBytes(4000 * size_t(c.bits / 4)), c.formatTag));
        const WaveDecode d = calls.Drovask(folder.File("in.wav"), folder.File("out.pcm"));
        EXPECT_EQ(d.result, DECODER_OK);
        EXPECT_EQ(d.bits, c.bits);
        EXPECT_EQ(d.channels, 2);
        EXPECT_EQ(d.pcmBytes, 0u);
        EXPECT_TRUE(ReadBytes(folder.File("out.pcm")).empty());
    }
}

TEST(Drovask, ReportsRisingPercentagesAndStopsWhenAsked)
{
    OutsideDecoderCalls calls;
    ScratchFolder folder;
    WriteBytes(folder.File("in.wav"), MakeWave(2, 44100, 16, PatternBytes(4 * 100000)));

    ProgressLog::Reset();
    ASSERT_EQ(calls.Drovask(folder.File("in.wav"), folder.File("out.pcm"), RecordProgress).result, DECODER_OK);
    const std::vector<int>& seen = ProgressLog::Positions();
    // At least one report has to come between the first and the last, or a decoder that gives only
    // 0 and 100 would pass. Repeated values are allowed, as the order check accepts equal
    // neighbours.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    // The same output path is used again on purpose: the finished decode above left a file there,
    // and cancelling must not disturb it.
    ProgressLog::Reset(2);
    const WaveDecode stopped = calls.Drovask(folder.File("in.wav"), folder.File("out.pcm"), StopOnCall);
    EXPECT_EQ(stopped.result, DECODER_CANCELLED);
    EXPECT_EQ(stopped.channels, -1);
    EXPECT_TRUE(OutputUntouched(folder.File("out.pcm"), true));
}

// Null pointers are passed to the exported function itself, as the wrapper used by the other tests
// is called with strings. Each call leaves out one required argument, and none may create the
// output. The progress callback is null throughout, which the other tests show is not needed for
// success.
TEST(Drovask, RefusesMissingOutputs)
{
    OutsideDecoderCalls calls;
    ScratchFolder folder;
    WriteBytes(folder.File("in.wav"), MakeWave(1, 8000, 8, PatternBytes(800)));
    platform::OutsideLibrary library("Drovask.dll");
    auto drovask = library.ExportAs<DrovaskFunction>("Drovask");
    int16_t bits = 0, channels = 0;
    int32_t rate = 0, perSecond = 0;
    uint32_t bytes = 0;
    const std::string in = folder.File("in.wav"), out = folder.File("out.pcm");
    EXPECT_EQ(drovask(in.c_str(), out.c_str(), nullptr, &channels, &rate, &perSecond, &bytes, nullptr), DECODER_FAILED);
    EXPECT_EQ(drovask(nullptr, out.c_str(), &bits, &channels, &rate, &perSecond, &bytes, nullptr), DECODER_FAILED);
    EXPECT_EQ(drovask(in.c_str(), nullptr, &bits, &channels, &rate, &perSecond, &bytes, nullptr), DECODER_FAILED);
    EXPECT_FALSE(PathExists(out));
}

TEST(Drovask, DecodesCompressedWaveDataToSixteenBits)
{
    OutsideDecoderCalls calls;
    ScratchFolder folder;
    // mu-law: 0xFF is silence, 0x80 and 0x00 the loudest positive and negative codes.
    WriteBytes(folder.File("in.wav"), MakeWave(1, 8000, 8, {0xFF, 0x80, 0x00, 0xFF}, 7));
    const WaveDecode d = calls.Drovask(folder.File("in.wav"), folder.File("out.pcm"));
    EXPECT_EQ(d.result, DECODER_OK);
    EXPECT_EQ(d.bits, 16);
    // Each one-byte code expands to a two-byte sample, so 4 bytes in give 8 out, and the width
    // reported is that of the output and not the 8 bits stored in the file.
    EXPECT_EQ(d.pcmBytes, 8u);
    EXPECT_EQ(SamplesOf(ReadBytes(folder.File("out.pcm"))), (std::vector<int16_t> {0, 32124, -32124, 0}));
}
