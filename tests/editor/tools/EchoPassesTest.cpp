#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "EchoPasses.h"
#include "KernelSamples.h"

namespace {

const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

EchoPassParameters Parameters(EchoPassKind kind, float dry, float wet, float decline)
{
    EchoPassParameters parameters;
    parameters.kind = kind;
    parameters.dryPercent = {dry, dry};
    parameters.wetPercent = {wet, wet};
    parameters.declinePercent = {decline, decline};
    return parameters;
}

// Runs `parameters` over `frames` frames holding `impulse` (centred) in
// frame 0 of every channel, at 8000 frames a second, and gives the
// centred samples of the result.
std::vector<int> RunImpulse(EchoPassParameters parameters, SampleLayout layout, int impulse, size_t frames)
{
    const int silence = layout.Silence();
    std::vector<int> samples(frames * size_t(layout.Channels()), silence);
    for (int c = 0; c < layout.Channels(); ++c)
        samples[size_t(c)] = silence + impulse;
    const std::vector<uint8_t> source = SampleBytes(layout, samples);
    std::vector<uint8_t> target(source.size(), uint8_t(0));
    const EchoPassPlan plan = MakeEchoPassPlan(parameters, layout, 8000 * layout.FrameBytes());
    RunEchoPasses(plan, source.data(), target.data(), uint32_t(target.size()));
    std::vector<int> result = SampleValues(layout, target);
    for (int& sample : result)
        sample -= silence;
    return result;
}

TEST(EchoPasses, PassCountFollowsTheWetLevelDownByTheDecline)
{
    struct Case {
        float wetLeft, wetRight, decline;
        int passes;
    };
    const Case cases[] = {
        {PercentOf(-4), PercentOf(-4), 50, 6},
        {PercentOf(10), PercentOf(10), 10, 39},
        {PercentOf(-4), PercentOf(-4), 100, 2},
        {PercentOf(-40), PercentOf(-40), 50, 1},
        {PercentOf(-90), PercentOf(-90), 50, 1},
        {PercentOf(-40), PercentOf(-4), 50, 6}, // either channel keeps it going
        // A preset file can hold any decline: it is held to 10..100, and NaN
        // ends the echo at once.
        {PercentOf(-4), PercentOf(-4), 0, 24},
        {PercentOf(-4), PercentOf(-4), -5, 24},
        {PercentOf(-4), PercentOf(-4), 10, 24},
        {PercentOf(-4), PercentOf(-4), NOT_A_NUMBER, 2},
        {PercentOf(-4), PercentOf(-4), 1e9f, 2},
        // A wet level no 16-bit percent holds still ends.
        {std::numeric_limits<float>::infinity(), 0, 10, 83},
        {NOT_A_NUMBER, NOT_A_NUMBER, 50, 1},
    };
    for (const Case& c : cases) {
        EchoPassParameters parameters = Parameters(EchoPassKind::Echo, 100, c.wetLeft, c.decline);
        parameters.wetPercent = {c.wetLeft, c.wetRight};
        EXPECT_EQ(EchoPassCount(parameters), c.passes) << c.wetLeft << " " << c.wetRight << " " << c.decline;
        parameters.kind = EchoPassKind::Reverb;
        EXPECT_EQ(EchoPassCount(parameters), c.passes);
    }
}

TEST(EchoPasses, MultiVoiceHasOnePassPerVoiceAfterTheDryOne)
{
    const struct {
        int voices, passes;
    } cases[] = {{1, 2}, {2, 3}, {10, 11}, {0, 2}, {-3, 2}, {99, 11}};
    for (const auto& c : cases) {
        EchoPassParameters parameters = Parameters(EchoPassKind::MultiVoice, 100, 50, 35);
        parameters.voices = c.voices;
        EXPECT_EQ(EchoPassCount(parameters), c.passes) << c.voices;
        EXPECT_EQ(MakeEchoPassPlan(parameters, {16, 1}, 16000).gains.size(), size_t(c.passes));
    }
}

// An impulse at 8000 frames a second with a 1 ms delay (8 frames) on the
// left and 2 ms on the right, over 40 frames: the left channel's taps at
// frames 0, 8, 16, 24 and 32, the right's at 0, 16 and 32; what would land
// on frame 40 is cut.
TEST(EchoPasses, ImpulseTapsInEveryLayout)
{
    struct Case {
        EchoPassKind kind;
        int bits;
        int impulse;
        std::vector<int> taps;
    };
    const Case cases[] = {
        {EchoPassKind::Echo, 16, 10000, {10000, 5000, 2500, 1250, 625}},
        // The reverb's later passes read the target, feeding back what the
        // pass itself added.
        {EchoPassKind::Reverb, 16, 10000, {10000, 5000, 2500, 2500, 1875}},
        {EchoPassKind::MultiVoice, 16, 10000, {10000, 5000, 5000, 0, 0}},
        {EchoPassKind::Echo, 8, 100, {100, 50, 25, 12, 6}},
        {EchoPassKind::Reverb, 8, 100, {100, 50, 25, 24, 18}},
        {EchoPassKind::MultiVoice, 8, 100, {100, 50, 50, 0, 0}},
        {EchoPassKind::Echo, 8, -100, {-100, -50, -25, -12, -6}},
    };
    for (const Case& c : cases) {
        for (int channels : {1, 2}) {
            const SampleLayout layout{c.bits, channels};
            EchoPassParameters parameters = Parameters(c.kind, 100, 50, 50);
            parameters.delayMilliseconds = {1, 2};
            const std::vector<int> result = RunImpulse(parameters, layout, c.impulse, 40);
            std::vector<int> expected(result.size(), 0);
            for (size_t k = 0; k < c.taps.size(); ++k)
                expected[k * 8 * size_t(channels)] = c.taps[k];
            if (channels == 2)
                for (size_t k = 0; k < 3; ++k)
                    expected[k * 16 * 2 + 1] = c.taps[k];
            EXPECT_EQ(result, expected) << int(c.kind) << " " << c.bits << "-bit, " << channels << " channels";
        }
    }
}

TEST(EchoPasses, DelaysOfNothingAndPastTheRange)
{
    const SampleLayout layout{16, 1};
    const struct {
        float milliseconds;
        int first;
        int eighth;
    } cases[] = {
        {0, 10000 + 5000 + 2500 + 1250 + 625 + 312, 0}, // every pass lands where it reads
        {1000, 10000, 0},                               // nothing but the dry pass
        {std::numeric_limits<float>::infinity(), 10000, 0},
        {-1, 10000 + 5000 + 2500 + 1250 + 625 + 312, 0},
        {NOT_A_NUMBER, 10000 + 5000 + 2500 + 1250 + 625 + 312, 0},
    };
    for (const auto& c : cases) {
        EchoPassParameters parameters = Parameters(EchoPassKind::Echo, 100, 50, 50);
        parameters.delayMilliseconds = {c.milliseconds, c.milliseconds};
        const std::vector<int> result = RunImpulse(parameters, layout, 10000, 40);
        EXPECT_EQ(result[0], c.first) << c.milliseconds;
        EXPECT_EQ(result[8], c.eighth) << c.milliseconds;
    }
}

TEST(EchoPasses, NoRateMeansNoDelay)
{
    // No rate times an endless delay is NaN bytes: no delay at all.
    EchoPassParameters parameters = Parameters(EchoPassKind::Echo, 100, 50, 50);
    parameters.delayMilliseconds = {std::numeric_limits<float>::infinity(), 300};
    EXPECT_EQ(MakeEchoPassPlan(parameters, {16, 2}, 0).delayBytes, (std::array<uint64_t, 2>{0, 0}));
}

TEST(EchoPasses, SamplesStayInTheProgramsClampedRange)
{
    // +10 dB everywhere, no delay: 16-bit sums stop at 32000, 8-bit ones at 127.
    const struct {
        int bits, impulse, expected;
    } cases[] = {{16, 32767, 32000}, {16, -32768, -32000}, {8, 127, 127}, {8, -128, -127}};
    for (const auto& c : cases) {
        EchoPassParameters parameters = Parameters(EchoPassKind::Reverb, PercentOf(10), PercentOf(10), 10);
        parameters.delayMilliseconds = {0, 0};
        EXPECT_EQ(RunImpulse(parameters, {c.bits, 1}, c.impulse, 4)[0], c.expected) << c.bits << " " << c.impulse;
    }
}

TEST(EchoPasses, EightBitSilenceStaysSilentAtAnyLevel)
{
    for (const EchoPassKind kind : {EchoPassKind::Echo, EchoPassKind::Reverb, EchoPassKind::MultiVoice})
        for (const float dry : {PercentOf(-90), 100.0f, PercentOf(10)})
            for (int channels : {1, 2}) {
                EchoPassParameters parameters = Parameters(kind, dry, PercentOf(10), 10);
                parameters.delayMilliseconds = {1, 0};
                const std::vector<int> result = RunImpulse(parameters, {8, channels}, 0, 64);
                EXPECT_EQ(result, std::vector<int>(result.size(), 0)) << int(kind) << " " << dry;
            }
}

// A long pass looks its products up in a table made once; it must give
// every sample the long double product would, the ones where long double
// falls short of a whole number (1.625 % of -31200 is -506) included.
TEST(EchoPasses, TheTableOfAPassGivesTheProductsItStandsFor)
{
    for (const SampleLayout layout : EveryLayout()) {
        const int lowest = layout.EightBit() ? 0 : -32768;
        const int highest = layout.EightBit() ? 255 : 32767;
        std::vector<int> samples;
        for (int s = lowest; s <= highest; ++s)
            for (int c = 0; c < layout.Channels(); ++c)
                samples.push_back(c == 0 ? s : highest + lowest - s);
        const std::vector<uint8_t> source = SampleBytes(layout, samples);
        EchoPassParameters parameters = Parameters(EchoPassKind::Echo, 1.625f, PercentOf(10), 10);
        parameters.dryPercent = {1.625f, 316.2f};
        const EchoPassPlan plan = MakeEchoPassPlan(parameters, layout, 8000 * layout.FrameBytes());
        const uint32_t length = uint32_t(source.size());
        for (int pass : {0, 1, 5}) {
            std::vector<uint8_t> computed(source.size(), 0);
            std::vector<uint8_t> looked(source.size(), 0);
            const uint64_t steps = EchoPassSteps(plan, pass, length);
            RunEchoPassSteps(plan, pass, source.data(), computed.data(), length, 0, steps);
            const EchoPassScale scale = MakeEchoPassScale(plan, pass);
            RunEchoPassSteps(plan, pass, source.data(), looked.data(), length, 0, steps, &scale);
            EXPECT_EQ(looked, computed) << layout.bits << "-bit " << layout.Channels() << " pass " << pass;
        }
        if (!layout.EightBit() && layout.Channels() == 1) {
            std::vector<uint8_t> target(source.size(), 0);
            RunEchoPass(plan, 0, source.data(), target.data(), length);
            EXPECT_EQ(SampleValues(layout, target)[size_t(-31200 - lowest)], -506);
        }
    }
}

} // namespace
