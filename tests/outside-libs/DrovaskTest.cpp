#include <algorithm>

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "OutsideDecoderCalls.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"

namespace {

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
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    ProgressLog::Reset(2);
    const WaveDecode stopped = calls.Drovask(folder.File("in.wav"), folder.File("out.pcm"), StopOnCall);
    EXPECT_EQ(stopped.result, DECODER_CANCELLED);
    EXPECT_EQ(stopped.channels, -1);
    EXPECT_TRUE(OutputUntouched(folder.File("out.pcm"), true));
}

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
    EXPECT_EQ(d.pcmBytes, 8u);
    EXPECT_EQ(SamplesOf(ReadBytes(folder.File("out.pcm"))), (std::vector<int16_t> {0, 32124, -32124, 0}));
}
