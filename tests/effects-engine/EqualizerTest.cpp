/*
 * Checks the equalizer by its output: unit gains must return the input, and a changed band must
 * scale a sine on its frequency. EqualizerRun feeds most tests; with 4096-frame transforms its
 * first call asks for 8192 frames more than it gives back, and that lead lets output frame 0 line
 * up with input frame 0. Tests of short, empty or refused input drive CSorvex directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EqualizerRun.h"
#include "ReportRecorder.h"
#include "Signals.h"
#include "Sorvex.h"

namespace {

using namespace signals;

// Mode 0 blends the gains between band frequencies linearly, mode 1 logarithmically; both channels
// get the same gain in each band.
Sorvex_Equalizer_Parameters Gains(float gain, int mode = 0)
{
    Sorvex_Equalizer_Parameters parameters{mode, {}, {}};
    for (int b = 0; b < kSorvexEqualizerBands; ++b)
        parameters.leftGain[b] = parameters.rightGain[b] = gain;
    return parameters;
}

// Both vectors must hold at least count samples; a longer tail is ignored. The subtraction is done
// in int, so opposite extremes of int16_t do not overflow.
int LargestDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b, size_t count)
{
    int largest = 0;
    for (size_t i = 0; i < count; ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

struct IdentityCase {
    const char* name;
    int16_t channels;
    uint32_t length;
    uint32_t output;
    int calls;
};

// Windows advance by half the transform, 2048 frames for a length of 4096. So 5000 output frames
// end 904 frames into a step, and calls of 100 take about twenty to use up one.
const IdentityCase kIdentities[] = {
    {"editor_stereo", 2, 4096, 88200, 3},
    {"editor_mono", 1, 4096, 88200, 2},
    {"output_not_a_multiple_of_the_hop", 2, 4096, 5000, 12},
    {"output_smaller_than_the_hop", 1, 4096, 100, 300},
    {"longest_transform", 2, 8192, 20000, 4},
};

void PrintTo(const IdentityCase& c, std::ostream* os)
{
    *os << c.name;
}

class EqualizerIdentity : public ReportRecorder, public ::testing::WithParamInterface<IdentityCase> {};

// 0.04 % of full scale: the Hann windows overlap-add to 1 within 0.0004.
constexpr int kIdentityTolerance = 14;

TEST_P(EqualizerIdentity, UnitGainsGiveTheInputBackWithoutDelay)
{
    const IdentityCase& c = GetParam();
    // Covers the output of all calls plus the 8192 frames of lead, so no zero padding enters the
    // comparison.
    const size_t frames = size_t(c.output) * c.calls + 8192;
    const std::vector<int16_t> left = Mixture(uint32_t(frames)), right = Mixture(uint32_t(frames), 5);
    const std::vector<int16_t> input = c.channels == 2 ? Interleave(left, right) : left;
    EqualizerRun run(c.channels, c.length, c.output, Gains(1.0f));
    const std::vector<int16_t> output = run.Run(input, c.calls);
    ASSERT_EQ(output.size(), size_t(c.output) * c.calls * c.channels);
    EXPECT_LE(LargestDifference(output, input, output.size()), kIdentityTolerance);
    EXPECT_EQ(ReportCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, EqualizerIdentity, ::testing::ValuesIn(kIdentities),
                         [](const auto& info) { return std::string(info.param.name); });

struct BandCase {
    double hz;
    int band;
    float gain;
    int mode;
    double ratioLow, ratioHigh;
};

// One band changed, the others at 1: a sine on that band's frequency takes
// about its gain, a sine far from it passes.
const BandCase kBands[] = {
    {3000.0, 5, 0.25f, 0, 0.24, 0.27},
    {1000.0, 4, 2.0f, 0, 1.95, 2.01},
    {60.0, 5, 0.25f, 0, 0.99, 1.01},
    {12000.0, 7, 0.0f, 0, 0.0, 0.01},
    {16000.0, 9, 0.5f, 0, 0.49, 0.51},
    // Halfway between bins 93 (1000 Hz) and 279 (3000 Hz) the linear curve
    // is halfway too; the logarithmic one has risen further.
    {2002.6, 5, 0.0f, 0, 0.48, 0.52},
    {2002.6, 5, 0.0f, 1, 0.24, 0.28},
};

void PrintTo(const BandCase& c, std::ostream* os)
{
    *os << c.hz << " Hz, band " << c.band << " at " << c.gain << ", mode " << c.mode;
}

class EqualizerBands : public ReportRecorder, public ::testing::WithParamInterface<BandCase> {};

TEST_P(EqualizerBands, SineTakesItsBandsGain)
{
    const BandCase& c = GetParam();
    Sorvex_Equalizer_Parameters gains = Gains(1.0f, c.mode);
    gains.leftGain[c.band] = c.gain;
    // The right channel keeps unit gains.
    const std::vector<int16_t> sine = Sine(3 * 88200 + 8192, c.hz, 10000.0);
    EqualizerRun run(2, 4096, 88200, gains);
    const std::vector<int16_t> output = run.Run(Interleave(sine, sine), 3);
    // Both levels are taken over the same stretch, so the sine's own height cancels out: a peak of
    // 10000 that comes back as 2500 gives 0.25, the gain of the band.
    const double ratio = Rms(Channel(output, 0), 10000, 250000) / Rms(sine, 10000, 250000);
    EXPECT_GE(ratio, c.ratioLow);
    EXPECT_LE(ratio, c.ratioHigh);
    // A left gain that leaked into the right channel would show here.
    EXPECT_LE(LargestDifference(Channel(output, 1), sine, 3 * 88200), kIdentityTolerance);
}

// With no name function gtest numbers the cases, and PrintTo tells them apart; two share both
// frequency and band and differ in mode.
INSTANTIATE_TEST_SUITE_P(Cases, EqualizerBands, ::testing::ValuesIn(kBands));

class Equalizer : public ReportRecorder {};

TEST_F(Equalizer, LatencyStartsAtTheQueueTarget)
{
    EqualizerRun run(2, 4096, 88200, Gains(1.0f));
    EXPECT_EQ(run.Sorvex().GetMinSamplesNeededForOutput(), 88200u + 8192u);
    // Takes 96392 and then 88200 frames; once the queue is filled, a call asks for just what it
    // gives back.
    run.Run(Interleave(Mixture(200000), Mixture(200000)), 2);
    EXPECT_EQ(run.Sorvex().GetMinSamplesNeededForOutput(), 88200u);
    run.Sorvex().Reset();
    EXPECT_EQ(run.Sorvex().GetMinSamplesNeededForOutput(), 88200u + 8192u);
    // A bypassed effect needs no lead. Number 0 is the sole effect in this engine.
    run.Sorvex().SetEffectBypass(0, 1);
    EXPECT_EQ(run.Sorvex().GetMinSamplesNeededForOutput(), 88200u);
}

TEST_F(Equalizer, ShortestTransformOverlapsToThreeQuarters)
{
    // A Hann window over 3 intervals is 0, 0.75, 0.75, 0: its halves add to 0.75.
    const std::vector<int16_t> input = Mixture(2000);
    EqualizerRun run(1, 4, 33, Gains(1.0f));
    // 50 calls of 33 give 1650 frames, fewer than the 2000 of input, so input[i] stays in range.
    const std::vector<int16_t> output = run.Run(input, 50);
    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_NEAR(output[i], 0.75 * input[i], 1.0) << i;
}

TEST_F(Equalizer, ResetStartsANewStreamPrimedAgain)
{
    const std::vector<int16_t> first = Mixture(100000, 2), second = Mixture(100000, 3);
    EqualizerRun run(1, 4096, 20000, Gains(1.0f));
    run.Run(first, 3);
    // The effect has taken in 8192 more frames of the first signal than it gave back; kept, they
    // would come out ahead of the second. Run itself starts from the front of its input at each
    // call.
    run.Sorvex().Reset();
    EXPECT_LE(LargestDifference(run.Run(second, 3), second, 60000), kIdentityTolerance);
}

TEST_F(Equalizer, WithoutParametersTheOutputIsSilence)
{
    CSorvex sorvex;
    Sorvex_Equalizer_Init init = EditorBands(1024);
    AddConfigured(sorvex, kSorvexEqualizer, 1, 4000, 4000 + 8192, &init);
    std::vector<int16_t> buffer = Mixture(4000 + 8192);
    sorvex.ProcessAudio(buffer.data(), 4000 + 8192);
    EXPECT_EQ(std::vector<int16_t>(buffer.begin(), buffer.begin() + 4000), std::vector<int16_t>(4000, 0));
}

TEST_F(Equalizer, ShortInputIsPaddedWithSilence)
{
    CSorvex sorvex;
    Sorvex_Equalizer_Init init = EditorBands(4096);
    const int16_t number = AddConfigured(sorvex, kSorvexEqualizer, 1, 6000, 6000 + 8192, &init);
    Sorvex_Equalizer_Parameters gains = Gains(1.0f);
    sorvex.SetEffectParameters(number, &gains);
    std::vector<int16_t> buffer(6000 + 8192, 0);
    const std::vector<int16_t> input = Mixture(3000);
    std::copy(input.begin(), input.end(), buffer.begin());
    sorvex.ProcessAudio(buffer.data(), 3000);
    EXPECT_LE(LargestDifference(buffer, input, 2000), kIdentityTolerance);
    // Frames 2000 to 4999, around the end of the input, go unchecked; from 5000 on the limit of 0
    // demands exact silence.
    EXPECT_LE(LargestDifference(std::vector<int16_t>(buffer.begin() + 5000, buffer.begin() + 6000),
                                std::vector<int16_t>(1000, 0), 1000), 0);
    EXPECT_EQ(ReportCount(), 0u);
}

TEST_F(Equalizer, EmptyFirstBlockStillHandsOutTheOutputFrames)
{
    CSorvex sorvex;
    Sorvex_Equalizer_Init init = EditorBands(256);
    const int16_t number = AddConfigured(sorvex, kSorvexEqualizer, 2, 1000, 1000, &init);
    Sorvex_Equalizer_Parameters gains = Gains(1.0f);
    sorvex.SetEffectParameters(number, &gains);
    // 77 is not silence, so a frame the effect failed to write would show.
    std::vector<int16_t> buffer(2 * 1000, 77);
    sorvex.ProcessAudio(buffer.data(), 0);
    EXPECT_EQ(buffer, std::vector<int16_t>(2 * 1000, 0)) << "silence for the frames not yet given";
    EXPECT_EQ(ReportCount(), 0u);
}

TEST_F(Equalizer, InitRefusesTransformLengthsItCannotRun)
{
    for (uint32_t length : {0u, 2u, 1000u, 16384u}) {
        CSorvex sorvex;
        Sorvex_Equalizer_Init init = EditorBands(length);
        const int16_t number = AddConfigured(sorvex, kSorvexEqualizer, 1, 1000, 1000, &init);
        // A refused Init still leaves the effect in the chain under its number, so the calls below
        // reach it and the audio passes unchanged.
        EXPECT_EQ(number, 0);
        EXPECT_EQ(CountReports("FFT length must be a power of two from 4 to 8192."), 1u) << length;
        Sorvex_Equalizer_Parameters gains = Gains(1.0f);
        sorvex.SetEffectParameters(number, &gains);
        std::vector<int16_t> buffer = Mixture(1000);
        const std::vector<int16_t> before = buffer;
        sorvex.ProcessAudio(buffer.data(), 1000);
        EXPECT_EQ(buffer, before);
        // The Init report plus a single one for the two calls above together.
        EXPECT_EQ(CountReports("(Equalizer::"), 2u) << length;
        // Empties the record, or the counts for the next length would include these.
        TakeReports();
    }
    CSorvex sorvex;
    AddConfigured(sorvex, kSorvexEqualizer, 1, 1000, 1000, nullptr);
    EXPECT_EQ(CountReports("(Equalizer::"), 1u);
}

TEST_F(Equalizer, ParametersRoundTrip)
{
    EqualizerRun run(2, 1024, 1000, Gains(0.75f, 1));
    Sorvex_Equalizer_Parameters back{};
    run.Sorvex().GetEffectParameters(0, &back);
    EXPECT_EQ(back.curveMode, 1);
    EXPECT_EQ(back.rightGain[9], 0.75f);
}

} // namespace
