/*
 * Checks the samples WriteSineWave produces for each layout. Wave gives both channels the same
 * level, frequency and phase, and a test that needs them to differ changes the fields afterwards.
 * Written counts in frames, so a stereo layout returns two values for each frame. The expected
 * values show that results are truncated, clipped to the sample range and repeated after a whole
 * number of frames.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "KernelSamples.h"
#include "SineWave.h"

namespace {

SineWaveParameters Wave(float levelDecibels, float frequency, float phase, uint32_t rate)
{
    SineWaveParameters parameters;
    parameters.levelPercent = {PercentOf(levelDecibels), PercentOf(levelDecibels)};
    parameters.frequency = {frequency, frequency};
    parameters.phaseDegrees = {phase, phase};
    parameters.sampleRate = rate;
    return parameters;
}

std::vector<int> Written(const SineWaveParameters& parameters, SampleLayout layout, size_t frames)
{
    std::vector<uint8_t> target(frames * layout.FrameBytes(), uint8_t(0xEE));
    WriteSineWave(parameters, layout, target.data(), uint32_t(target.size()));
    return SampleValues(layout, target);
}

TEST(SineWave, SamplesPerLayout)
{
    struct Case {
        SineWaveParameters wave;
        SampleLayout layout;
        std::vector<int> out;
    };
    const Case cases[] = {
        // Four frames a period.
        {Wave(0, 2000, 0, 8000), {16, 1}, {0, 32767, 0, -32767, 0}},
        // Half a turn lands a hair below zero, and 128 less a hair truncates to 127.
        {Wave(0, 2000, 0, 8000), {8, 1}, {128, 255, 127, 0, 128}},
        // A period of 2.67 frames restarts the wave every 2 frames.
        {Wave(0, 3000, 0, 8000), {16, 1}, {0, 23169, 0, 23169, 0}},
        // At 0 dB the peak of an 8-bit wave is 256, which clips to 255
        // rather than wrapping to 0.
        {Wave(0, 2000, 90, 8000), {8, 1}, {255, 127, 0, 128, 255}},
        // Above 0 dB the samples clip at the sample range.
        {Wave(10, 2000, 90, 8000), {16, 1}, {32767, 0, -32768, 0, 32767}},
        {Wave(10, 2000, 90, 8000), {8, 1}, {255, 127, 0, 128, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.wave, c.layout, c.out.size()), c.out) << c.layout.bits << "-bit";
}

TEST(SineWave, StereoTakesEachChannelsSettingsAndMonoTheLeft)
{
    SineWaveParameters wave = Wave(0, 2000, 0, 8000);
    // The right channel runs a quarter turn ahead at half level, so it starts at 16383 (16383.5
    // truncated) while the left starts at 0. In 8 bits the same start is 128 + 64 = 192.
    wave.phaseDegrees = {0, 90};
    wave.levelPercent = {100, 50};
    EXPECT_EQ(Written(wave, {16, 2}, 3), (std::vector<int>{0, 16383, 32767, 0, 0, -16383}));
    EXPECT_EQ(Written(wave, {8, 2}, 2), (std::vector<int>{128, 192, 255, 128}));
    EXPECT_EQ(Written(wave, {16, 1}, 2), (std::vector<int>{0, 32767}));
}

TEST(SineWave, FrequenciesWithNoWholePeriodStayInRange)
{
    // None of these gives a period of at least one frame that can be counted. 9000 Hz at a rate of
    // 8000, for example, has a period of 0.89 frames, which truncates to 0.
    const float odd[] = {0, -5, 9000, 1e30f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    for (const float frequency : odd)
        for (const SampleLayout& layout : EveryLayout()) {
            const std::vector<int> samples = Written(Wave(0, frequency, 30, 8000), layout, 8);
            for (const int sample : samples) {
                // The range is checked on the stored samples, and the equality below shows that
                // the phase does not advance.
                EXPECT_GE(sample, layout.EightBit() ? 0 : -32768) << frequency;
                EXPECT_LE(sample, layout.EightBit() ? 255 : 32767) << frequency;
            }
            EXPECT_EQ(samples[0], samples[1]) << frequency << ": a wave with no whole period stands still";
        }
}

} // namespace
