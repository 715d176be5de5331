#include <algorithm>

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "DecoderFixtures.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"
#include "WaveDataStart.h"

namespace {

uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

uint16_t Read16(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint16_t(bytes[at] | bytes[at + 1] << 8);
}

} // namespace

TEST(LameDecode, WritesEveryFrameOfTheToneAsASixteenBitWave)
{
    OutsideDecoderCalls calls;
    ASSERT_TRUE(calls.AllLoaded());
    for (const ToneCase tone : kToneCases) {
        const int channels = tone.channels, rate = tone.rate, frames = tone.Frames();
        SCOPED_TRACE(channels);
        ScratchFolder folder;
        WriteBytes(folder.File("in.mp3"), EncodeMp3(ToneSignal::Make(frames, channels, rate, kFixtureAmplitude), channels, rate));
        ASSERT_EQ(calls.LameDecode(folder.File("in.mp3"), folder.File("out.wav")), DECODER_OK);

        const std::vector<uint8_t> wave = ReadBytes(folder.File("out.wav"));
        ASSERT_GE(wave.size(), 44u);
        EXPECT_EQ(std::string(wave.begin(), wave.begin() + 4), "RIFF");
        EXPECT_EQ(Read32(wave, 4), wave.size() - 8);
        EXPECT_EQ(Read16(wave, 20), 1);
        EXPECT_EQ(Read16(wave, 22), channels);
        EXPECT_EQ(Read32(wave, 24), uint32_t(rate));
        EXPECT_EQ(Read16(wave, 34), 16);
        // The samples start on a file system block, so a copy of them into
        // another file goes page by page in the kernel.
        const size_t start = WaveDataStart(wave);
        EXPECT_EQ(start, 4096u);
        ASSERT_LE(start, wave.size());
        EXPECT_EQ(Read32(wave, start - 4), wave.size() - start);
        // The Info frame carries the encoder's delay and padding, so the
        // decode gives back exactly the frames that went in.
        const std::vector<int16_t> samples = SamplesOf(wave, start);
        EXPECT_EQ(samples.size(), size_t(frames * channels));
        EXPECT_EQ(ToneMismatch(samples, channels, rate, size_t(frames), kFixtureAmplitude, 0.1), "");
    }
}

TEST(LameDecode, DecodesFilesWithoutAnInfoFrame)
{
    // Most files have no Info frame, and their length before decoding is only
    // a guess from the file size: they must not be taken for cut files.
    OutsideDecoderCalls calls;
    for (const ToneCase tone : kToneCases) {
        const int channels = tone.channels, rate = tone.rate, frames = tone.Frames();
        SCOPED_TRACE(channels);
        ScratchFolder folder;
        const std::vector<int16_t> signal = ToneSignal::Make(frames, channels, rate, kFixtureAmplitude);
        WriteBytes(folder.File("in.mp3"), EncodeMp3(signal, channels, rate, false));
        ASSERT_EQ(calls.LameDecode(folder.File("in.mp3"), folder.File("out.wav")), DECODER_OK);

        // Whole MP3 frames come back, the encoder's delay and padding included.
        const size_t mp3Frame = rate >= 32000 ? 1152 : 576;
        const std::vector<uint8_t> wave = ReadBytes(folder.File("out.wav"));
        const size_t decoded = SamplesOf(wave, WaveDataStart(wave)).size() / size_t(channels);
        EXPECT_GT(decoded, size_t(frames));
        EXPECT_EQ(decoded % mp3Frame, 0u);
    }
}

TEST(LameDecode, StopsWhenAskedAndLeavesNoWave)
{
    OutsideDecoderCalls calls;
    ScratchFolder folder;
    WriteBytes(folder.File("in.mp3"), FixtureOf(DecoderKind::Mp3));
    ProgressLog::Reset(2);
    EXPECT_EQ(calls.LameDecode(folder.File("in.mp3"), folder.File("out.wav"), StopOnCall), DECODER_CANCELLED);
    EXPECT_FALSE(PathExists(folder.File("out.wav")));

    ProgressLog::Reset();
    ASSERT_EQ(calls.LameDecode(folder.File("in.mp3"), folder.File("out.wav"), RecordProgress), DECODER_OK);
    EXPECT_FALSE(ProgressLog::Positions().empty());
    EXPECT_TRUE(std::is_sorted(ProgressLog::Positions().begin(), ProgressLog::Positions().end()));
}
