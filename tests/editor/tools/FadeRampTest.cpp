/*
 * Checks the fade kernel by converting sample values to bytes, running ApplyFadeRamp and
 * converting the result back. Ramp turns decibels into the percentages the kernel works with, and
 * Faded does the round trip for a given layout. The expected values come from a gain that moves
 * from start to end as t goes from 0 towards 1, with t as the frame number over the frame count.
 * 8-bit samples are scaled around 128, 16-bit ones around 0.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "FadeRamp.h"
#include "KernelSamples.h"

namespace {

FadeRampParameters Ramp(float startLeft, float startRight, float endLeft, float endRight, bool logarithmic)
{
    FadeRampParameters parameters;
    parameters.startPercent = {PercentOf(startLeft), PercentOf(startRight)};
    parameters.endPercent = {PercentOf(endLeft), PercentOf(endRight)};
    parameters.logarithmic = logarithmic;
    return parameters;
}

std::vector<int> Faded(const FadeRampParameters& parameters, SampleLayout layout, const std::vector<int>& samples)
{
    const std::vector<uint8_t> source = SampleBytes(layout, samples);
    // The target starts with a filler, so samples the kernel fails to write do not pass for
    // silence or for a copy of the source.
    std::vector<uint8_t> target(source.size(), uint8_t(0xEE));
    ApplyFadeRamp(parameters, layout, source.data(), target.data(), uint32_t(source.size()));
    return SampleValues(layout, target);
}

TEST(FadeRamp, PresetsOnFourFrames)
{
    struct Case {
        const char* name;
        FadeRampParameters ramp;
        SampleLayout layout;
        std::vector<int> in, out;
    };
    const Case cases[] = {
        // The first frame gets -90 dB, and the last never reaches full volume.
        {"Fade In - Linear", Ramp(-90, -90, 0, 0, false), {16, 1}, {10000, 10000, 10000, 10000}, {0, 2500, 5000, 7500}},
        // At t = 0.5 the logarithmic slope is at log10(5.5), about 26 % left.
        {"Fade Out - Logarithmic", Ramp(0, 0, -90, -90, true), {16, 1}, {10000, 10000, 10000, 10000},
         {10000, 4881, 2596, 1107}},
        {"Fade Out - Linear", Ramp(0, 0, -90, -90, false), {16, 1}, {-10000, -10000, -10000, -10000},
         {-10000, -7500, -5000, -2500}},
        {"Pan Left to Right", Ramp(0, -90, -90, 0, false), {16, 2}, {8000, 8000, 8000, 8000, 8000, 8000, 8000, 8000},
         {8000, 0, 6000, 2000, 4000, 4000, 2000, 6000}},
        {"Fade In - Linear", Ramp(-90, -90, 0, 0, false), {8, 1}, {228, 228, 28, 28}, {128, 153, 78, 53}},
        {"Pan Left to Right", Ramp(0, -90, -90, 0, false), {8, 2}, {228, 228, 228, 228, 228, 228, 228, 228},
         {228, 128, 203, 153, 178, 178, 153, 203}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Faded(c.ramp, c.layout, c.in), c.out) << c.name << " " << c.layout.bits << "-bit";
}

TEST(FadeRamp, LogarithmicGainAtTheMiddle)
{
    const FadeRampParameters ramp = Ramp(0, 0, -90, -90, true);
    EXPECT_NEAR(FadeRampGain(ramp, 0, 4, 8), 1 - std::log10(5.5) * (1 - PercentOf(-90) / 100), 1e-6);
}

TEST(FadeRamp, GainsAboveFullVolumeAreLimited)
{
    const struct {
        // +10 dB multiplies by about 3.162, so 5000 gives 15811 while 20000 would give 63245 and
        // stops at 32700. The 8-bit limits are 127 either side of 128, so the lowest result is 1,
        // not 0.
        int bits, in, out;
    } cases[] = {{16, 20000, 32700}, {16, -20000, -32700}, {16, 5000, 15811}, {8, 228, 255}, {8, 28, 1}, {8, 0, 1}};
    for (const auto& c : cases)
        for (int channels : {1, 2})
            EXPECT_EQ(Faded(Ramp(10, 10, 10, 10, false), {c.bits, channels},
                            std::vector<int>(size_t(channels), c.in))[0],
                      c.out)
                << c.bits << " " << c.in;
}

TEST(FadeRamp, GainsBeyondAnyIntegerStillLimit)
{
    FadeRampParameters ramp;
    // A negative percentage flips the sign, so the two channels reach opposite limits. Such
    // products fit no integer type, so they have to be limited before they are converted.
    ramp.startPercent = {1e30f, -1e30f};
    ramp.endPercent = {1e30f, -1e30f};
    EXPECT_EQ(Faded(ramp, {8, 2}, {228, 228}), (std::vector<int>{255, 1}));
    EXPECT_EQ(Faded(ramp, {16, 2}, {-5, -5}), (std::vector<int>{-32700, 32700}));
}

TEST(FadeRamp, EightBitSilenceStaysSilent)
{
    for (const bool logarithmic : {false, true})
        for (const FadeRampParameters& ramp : {Ramp(-90, 10, 10, -90, logarithmic), Ramp(0, 0, 0, 0, logarithmic)})
            for (int channels : {1, 2})
                EXPECT_EQ(Faded(ramp, {8, channels}, std::vector<int>(32, 128)), std::vector<int>(32, 128));
}

TEST(FadeRamp, AnOddByteAtTheEndIsLeftAlone)
{
    // A 16-bit stereo frame is 4 bytes, so 5 bytes hold one frame and a remainder. Full volume
    // copies the frame, and the filler in the last byte shows that it was not written.
    std::vector<uint8_t> source(5, 0x10), target(5, 0xEE);
    ApplyFadeRamp(Ramp(0, 0, 0, 0, false), {16, 2}, source.data(), target.data(), 5);
    EXPECT_EQ(target, (std::vector<uint8_t>{0x10, 0x10, 0x10, 0x10, 0xEE}));
}

} // namespace
