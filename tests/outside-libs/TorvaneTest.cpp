/*
 * Decodes WMA files with the outside decoder and checks both its returned values and the raw PCM
 * file it writes. Tones are encoded on the spot into a scratch folder, decoded to a second file
 * there and compared with the tone they came from. A second test stops a decode through its
 * progress callback and looks at what is left.
 */
#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "DecoderFixtures.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"

TEST(Torvane, DecodesTheToneToSixteenBitPcm)
{
    OutsideDecoderCalls calls;
    ASSERT_TRUE(calls.AllLoaded());
    for (const ToneCase tone : kToneCases) {
        const int channels = tone.channels, rate = tone.rate, frames = tone.Frames();
        SCOPED_TRACE(channels);
        // Each tone gets its own folder, so output left by the tone before cannot pass for this
        // one's.
        ScratchFolder folder;
        WriteBytes(folder.File("in.wma"), EncodeWma(ToneSignal::Make(frames, channels, rate, kFixtureAmplitude), channels, rate));
        const WmaDecode d = calls.Torvane(folder.File("in.wma"), folder.File("out.pcm"));
        EXPECT_EQ(d.channels, channels);
        EXPECT_EQ(d.bits, 16);
        EXPECT_EQ(d.sampleRate, rate);

        const std::vector<int16_t> samples = SamplesOf(ReadBytes(folder.File("out.pcm")));
        const size_t decoded = samples.size() / size_t(channels);
        // The encoder pads its last block of 2048 frames and adds its delay.
        EXPECT_GE(decoded, size_t(frames));
        // Two blocks of slack: 10000 frames may decode to at most 14096.
        EXPECT_LE(decoded, size_t(frames) + 2 * 2048);
        EXPECT_EQ(ToneMismatch(samples, channels, rate, size_t(frames), kFixtureAmplitude, 0.15), "");
    }
}

TEST(Torvane, KeepsTheChannelsOnCancelSoTheCallerCanTellItFromAFailure)
{
    OutsideDecoderCalls calls;
    ScratchFolder folder;
    WriteBytes(folder.File("in.wma"), FixtureOf(DecoderKind::Wma));
    // The empty output file is in place before the decode, for the check after the cancel.
    WriteBytes(folder.File("out.pcm"), {});
    ProgressLog::Reset(2);
    const WmaDecode d = calls.Torvane(folder.File("in.wma"), folder.File("out.pcm"), StopOnCall);
    EXPECT_EQ(d.channels, 2);
    EXPECT_TRUE(OutputUntouched(folder.File("out.pcm"), true));
}
