#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <limits>
#include <vector>

#include "EqualizerRun.h"
#include "ReportRecorder.h"
#include "Signals.h"
#include "Sorvex.h"

// The exact output of the chorus, the flange and the equalizer on fixed
// signals, pinned as fingerprints. The behaviour tests allow a sample of
// rounding; these allow none, so work on the inner loops cannot move a
// single sample (say, by reordering a sum) without being seen.
namespace {

using namespace signals;

std::string Hex(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%016" PRIx64, value);
    return text;
}

// Every pin prints and names its case by its name; the constraint makes
// this one win over the test framework's own.
template <class Pin>
    requires requires(const Pin& pin) { pin.fingerprint; }
void PrintTo(const Pin& pin, std::ostream* os)
{
    *os << pin.name;
}

template <class Pin>
std::string PinName(const ::testing::TestParamInfo<Pin>& info)
{
    return info.param.name;
}

std::vector<int16_t> Programme(int16_t channels, uint32_t frames)
{
    const std::vector<int16_t> left = Mixture(frames, 7);
    return channels == 2 ? Interleave(left, Mixture(frames, 11)) : left;
}

struct PhaserPin {
    const char* name;
    uint32_t type;
    int16_t channels;
    uint32_t block;
    uint32_t frames;
    Sorvex_Phaser_Parameters parameters;
    uint64_t fingerprint;
};

// The chorus dialog's defaults (dry -8 dB, wet -6 dB, 25 ms swept by 3 ms
// at 0.5 Hz) over more than one LFO period; channels set apart; gains that
// clamp; blocks as the editor passes them, small, and odd; a depth past the
// delay, which reads ahead into the block; gains that are not finite; an
// LFO fast and deep enough to move the read position several frames a
// frame, and no delay or depth at all; the steepest LFO whose read
// positions are still known to stay within a frame of each other.
const PhaserPin kPhaserPins[] = {
    {"chorus_editor_stereo", kSorvexChorus, 2, 16384, 200000,
     {0.398107f, 0.398107f, 0.501187f, 0.501187f, 0.5f, 0.5f, 0.0f, 0.0f, 25.0f, 25.0f, 3.0f, 3.0f},
     0xc5a82d0f37e8467d},
    {"chorus_editor_mono", kSorvexChorus, 1, 16384, 200000,
     {0.398107f, 0.398107f, 0.501187f, 0.501187f, 0.5f, 0.5f, 0.0f, 0.0f, 25.0f, 25.0f, 3.0f, 3.0f},
     0x369c8f450977f53c},
    {"chorus_channels_apart_small_blocks", kSorvexChorus, 2, 1000, 60000,
     {0.5f, 0.8f, 0.5f, 0.3f, 1.0f, 2.0f, 0.0f, 120.0f, 10.0f, 5.0f, 5.0f, 2.0f},
     0x63f2e62153714934},
    {"chorus_odd_blocks", kSorvexChorus, 2, 4097, 60000,
     {0.7f, 0.7f, 0.6f, 0.6f, 3.0f, 3.0f, 90.0f, 90.0f, 7.0f, 7.0f, 7.0f, 7.0f},
     0xe94fe1b174de7222},
    {"flange_clamping_stereo", kSorvexFlange, 2, 16384, 100000,
     {1.0f, 1.0f, 1.0f, 1.0f, 0.25f, 0.25f, 0.0f, 45.0f, 1.0f, 1.0f, 1.0f, 1.0f},
     0x3e958329773c0119},
    {"flange_mono_odd_blocks", kSorvexFlange, 1, 777, 50000,
     {0.5f, 0.5f, 0.5f, 0.5f, 1.5f, 1.5f, 270.0f, 270.0f, 2.0f, 2.0f, 1.5f, 1.5f},
     0x6ef13a1c63248421},
    {"depth_beyond_delay_reads_ahead", kSorvexChorus, 2, 1023, 40000,
     {0.6f, 0.6f, 0.7f, 0.7f, 2.0f, 2.5f, 0.0f, 30.0f, 2.0f, 2.0f, 10.0f, 9.0f},
     0x948f41fdb98ef708},
    {"gains_not_finite", kSorvexFlange, 2, 16384, 40000,
     {0.5f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
      -std::numeric_limits<float>::infinity(), 0.5f, 0.5f, 0.0f, 0.0f, 4.0f, 4.0f, 3.0f, 3.0f},
     0x3fb6a02b5a2675b5},
    {"fast_deep_sweep_and_no_delay", kSorvexChorus, 2, 5000, 30000,
     {0.5f, 0.5f, 0.6f, 0.6f, 150.0f, 40.0f, 0.0f, 200.0f, 9.0f, 0.0f, 8.0f, 0.0f},
     0x5320da3bc87c66c2},
    {"steepest_lfo_read_without_checks", kSorvexChorus, 2, 16384, 100000,
     {0.5f, 0.5f, 0.6f, 0.6f, 2.0f, 2.0f, 0.0f, 90.0f, 10.0f, 10.0f, 9.7f, 9.7f},
     0x1338dbe084e14878},
};

class PhaserOutput : public ReportRecorder, public ::testing::WithParamInterface<PhaserPin> {};

TEST_P(PhaserOutput, IsTheSameToTheSample)
{
    const PhaserPin& c = GetParam();
    CSorvex sorvex;
    const int16_t number = AddConfigured(sorvex, c.type, c.channels, c.block, c.block);
    Sorvex_Phaser_Parameters parameters = c.parameters;
    sorvex.SetEffectParameters(number, &parameters);
    const std::vector<int16_t> output = RunInBlocks(sorvex, Programme(c.channels, c.frames), c.channels, c.block);
    EXPECT_EQ(Hex(Fingerprint(output)), Hex(c.fingerprint));
    EXPECT_EQ(ReportCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pins, PhaserOutput, ::testing::ValuesIn(kPhaserPins),
                         PinName<PhaserPin>);

struct EqualizerPin {
    const char* name;
    int16_t channels;
    uint32_t length;
    uint32_t output;
    int calls;
    Sorvex_Equalizer_Parameters gains;
    uint64_t fingerprint;
};

// The editor's Bass Boost preset in its blocks; a logarithmic curve; the
// channels apart with an output that is no multiple of the hop; the longest
// transform with a cut and a boost that clamps; short transforms, down to
// the shortest there is.
const EqualizerPin kEqualizerPins[] = {
    {"bass_boost_editor_stereo", 2, 4096, 88200, 3,
     {0, {1, 2.371374f, 1.412538f, 1, 1, 1, 1, 1, 1, 1}, {1, 2.371374f, 1.412538f, 1, 1, 1, 1, 1, 1, 1}},
     0xa451196a814f8c25},
    {"logarithmic_mono", 1, 4096, 88200, 2,
     {1, {1.4f, 1.2f, 1.0f, 0.8f, 0.7f, 0.9f, 1.1f, 1.3f, 1.2f, 1.0f}, {}},
     0x14a793408427b08b},
    {"channels_apart_odd_output", 2, 4096, 5000, 12,
     {0, {0.5f, 1, 1, 1, 2, 1, 1, 1, 0.25f, 1}, {1, 1, 0.1f, 1, 1, 1, 1.5f, 1, 1, 0}},
     0x61d92cbe59d7527e},
    {"longest_transform_clamping", 2, 8192, 20000, 4,
     {0, {3, 3, 3, 0, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 0, 3, 3, 3, 3}},
     0x764fb5416e7788ec},
    {"short_transform_small_output", 1, 64, 100, 300,
     {1, {0.2f, 0.4f, 0.6f, 0.8f, 1, 1.2f, 1.4f, 1.6f, 1.8f, 2}, {}},
     0x44ff6e06cf25883e},
    {"four_point_transform", 2, 4, 33, 40,
     {0, {1.5f, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f}, {0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
     0x01bf41469be6dba5},
    {"eight_point_transform", 1, 8, 50, 30,
     {0, {2, 1, 1, 1, 1, 1, 0.7f, 1, 1, 0.3f}, {}},
     0x7efb9d85306fc383},
};

class EqualizerOutput : public ReportRecorder, public ::testing::WithParamInterface<EqualizerPin> {};

TEST_P(EqualizerOutput, IsTheSameToTheSample)
{
    const EqualizerPin& c = GetParam();
    const uint32_t frames = c.output * uint32_t(c.calls) + 8192;
    EqualizerRun run(c.channels, c.length, c.output, c.gains);
    const std::vector<int16_t> output = run.Run(Programme(c.channels, frames), c.calls);
    EXPECT_EQ(Hex(Fingerprint(output)), Hex(c.fingerprint));
    EXPECT_EQ(ReportCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pins, EqualizerOutput, ::testing::ValuesIn(kEqualizerPins),
                         PinName<EqualizerPin>);

} // namespace
