#include <algorithm>

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "DecoderFixtures.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"
#include "WaveDataStart.h"

namespace {

constexpr size_t kWaveHeader = 44;
// The most a cut can take from the end of an MP3 decode besides the audio
// of the bytes it removes: the frame it falls in and the one whose bits the
// next frame would have finished (the bit reservoir).
constexpr size_t kMp3SlackFrames = 2 * 1152;

// The samples a decoder gives for `bytes` as the `kind`'s source: wave
// straight from Drovask's PCM, MP3 from the data of LameDecode's wave.
struct CutDecode {
    int result = -1;
    std::vector<int16_t> samples;
};

CutDecode DecodeBytes(OutsideDecoderCalls& calls, DecoderKind kind, const std::vector<uint8_t>& bytes)
{
    ScratchFolder folder;
    const std::string source = folder.File(std::string("in.") + ExtensionOf(kind));
    WriteBytes(source, bytes);
    CutDecode decode;
    if (kind == DecoderKind::Wave) {
        decode.result = calls.Drovask(source, folder.File("out")).result;
        decode.samples = SamplesOf(ReadBytes(folder.File("out")));
    } else {
        decode.result = calls.LameDecode(source, folder.File("out"));
        const std::vector<uint8_t> wave = ReadBytes(folder.File("out"));
        decode.samples = SamplesOf(wave, WaveDataStart(wave));
    }
    return decode;
}

} // namespace

// A file cut short (a download or copy broken off) gives every frame up to
// the cut and says it ended early; the frames are those the whole file
// gives, from its start.
TEST(OutsideDecoders, CutFilesGiveTheAudioUpToTheCutAndSaySo)
{
    OutsideDecoderCalls calls;
    for (const DecoderKind kind : {DecoderKind::Wave, DecoderKind::Mp3}) {
        const std::vector<uint8_t>& whole = FixtureOf(kind);
        const CutDecode full = DecodeBytes(calls, kind, whole);
        ASSERT_EQ(full.result, DECODER_OK);
        ASSERT_EQ(full.samples.size(), size_t(kFixtureFrames) * 2);
        for (const size_t cut : {size_t(5000), whole.size() / 3, whole.size() / 2, whole.size() - whole.size() / 10,
                                 whole.size() - 1}) {
            SCOPED_TRACE(testing::Message() << ExtensionOf(kind) << " cut to " << cut << " of " << whole.size());
            const CutDecode part = DecodeBytes(calls, kind, std::vector<uint8_t>(whole.begin(), whole.begin() + long(cut)));
            EXPECT_EQ(part.result, DECODER_ENDED_EARLY);
            ASSERT_EQ(part.samples.size() % 2, 0u);
            ASSERT_LT(part.samples.size(), full.samples.size());
            EXPECT_TRUE(std::equal(part.samples.begin(), part.samples.end(), full.samples.begin()));
            // The share of the audio kept is the share of the bytes kept.
            const size_t frames = part.samples.size() / 2;
            const size_t expected = kind == DecoderKind::Wave
                                        ? (cut - kWaveHeader) / 4
                                        : size_t(double(kFixtureFrames) * double(cut) / double(whole.size()));
            const size_t slack = kind == DecoderKind::Wave ? 0 : kMp3SlackFrames;
            EXPECT_GE(frames + slack, expected);
            EXPECT_LE(frames, expected + slack);
        }
    }
}
