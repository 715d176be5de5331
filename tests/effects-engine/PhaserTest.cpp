/*
 * Runs the chorus and flange through CSorvex and checks both the samples they give and the threads
 * they run on. A plain model computes the expected stream in one pass, and the engine, fed the
 * same stream in blocks, must match it within one sample step. Further tests cover the dry start,
 * clamping and settings outside the usable range. The sample tests count reports through
 * ReportRecorder; the threading fixture installs its own hook and uses the reports to see where
 * the work ran.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

#include "ReportRecorder.h"
#include "Signals.h"
#include "Sorvex.h"

namespace {

using namespace signals;

// The chorus written out plainly over the whole stream: after `delay` ms
// of dry signal, frame m mixes in the input interpolated at
// (m - start-up) + lfo x depth frames, the LFO stepping once per wet frame.
std::vector<int16_t> Expected(const std::vector<int16_t>& x, float dry, float wet, float hz, float phase,
                              float delayMs, float depthMs)
{
    // The three lengths are cut to whole frames: 3 ms is 132.3 and becomes 132, 6 ms is 264.6 and
    // becomes 264, and 0.5 Hz gives an LFO period of 88200. A frequency above 44100 would make the
    // period 0 and the remainder below undefined.
    const uint32_t startup = uint32_t(delayMs / 1000.0f * 44100.0f);
    const double depth = double(uint32_t(depthMs / 1000.0f * 44100.0f));
    const uint32_t n = uint32_t(44100.0f / hz);
    std::vector<int16_t> y(x.size());
    for (uint32_t m = 0; m < x.size(); ++m) {
        double value = double(dry) * x[m];
        if (m >= startup) {
            const uint32_t w = m - startup;
            // Half the phase angle enters the sine, so 180 degrees shifts it by a quarter turn.
            // The result is scaled to 0..1, so the sweep only moves the read position forward: at
            // phase 0 and w = 0 it is about 0.146, or 38.7 frames at a depth of 264.
            const double lfo = std::sin(phase * std::numbers::pi / 360.0 + 2.0 * std::numbers::pi * (w % n) / n
                                        - std::numbers::pi / 4.0) * 0.5 + 0.5;
            const double at = w + lfo * depth;
            // Nothing here checks k against the stream, so callers must pick a delay and depth
            // that keep it inside; with a depth no larger than the start-up, w + depth never
            // passes m. At the last sample there is no next one, so it is used twice.
            const uint32_t k = uint32_t(at);
            const double next = k + 1 < x.size() ? x[k + 1] : x[k];
            value += wet * (x[k] + (at - k) * (next - x[k]));
        }
        // Rounding is toward zero and the range is symmetric, so -32768 never comes out.
        y[m] = int16_t(std::clamp(std::trunc(value), -32767.0, 32767.0));
    }
    return y;
}

void ExpectWithin(const std::vector<int16_t>& got, const std::vector<int16_t>& want, int tolerance,
                  const char* what)
{
    ASSERT_EQ(got.size(), want.size());
    int worst = 0;
    size_t at = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        const int difference = std::abs(got[i] - want[i]);
        if (difference > worst) {
            worst = difference;
            at = i;
        }
    }
    EXPECT_LE(worst, tolerance) << what << ": frame " << at << " is " << got[at] << ", expected " << want[at];
}

struct ModulationCase {
    const char* name;
    Sorvex_Phaser_Parameters parameters;
};

void PrintTo(const ModulationCase& c, std::ostream* os)
{
    *os << c.name;
}

// Depth stays within the delay, so every read lies in what was heard.
const ModulationCase kModulations[] = {
    {"chorus_1Hz", {0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 0.0f, 0.0f, 10.0f, 10.0f, 5.0f, 5.0f}},
    {"phase_at_default_frequency", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 180.0f, 180.0f, 10.0f, 10.0f, 5.0f, 5.0f}},
    {"fast_deep", {0.7f, 0.7f, 0.6f, 0.6f, 3.0f, 3.0f, 90.0f, 90.0f, 7.0f, 7.0f, 7.0f, 7.0f}},
    {"flange", {0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
    {"stereo_apart", {0.5f, 0.8f, 0.5f, 0.3f, 1.0f, 2.0f, 0.0f, 120.0f, 10.0f, 5.0f, 5.0f, 2.0f}},
};

class PhaserModulation : public ReportRecorder, public ::testing::WithParamInterface<ModulationCase> {};

TEST_P(PhaserModulation, ReadsTheDelayLineWhereTheLfoPoints)
{
    const Sorvex_Phaser_Parameters& p = GetParam().parameters;
    const std::vector<int16_t> left = Sine(60000, 210.0, 9000.0), right = Sine(60000, 330.0, 7000.0);
    const std::vector<int16_t> wantLeft = Expected(left, p.dryGainLeft, p.wetGainLeft, p.lfoFrequencyLeft,
                                                   p.lfoPhaseLeft, p.delayLeft, p.depthLeft);
    const std::vector<int16_t> wantRight = Expected(right, p.dryGainRight, p.wetGainRight, p.lfoFrequencyRight,
                                                    p.lfoPhaseRight, p.delayRight, p.depthRight);
    // The model knows nothing of blocks, so one expectation serves both sizes. The 60000 frames
    // take three full blocks of 16384 and a short one, or sixty of 1000, and the delay line and
    // LFO must carry on across each border.
    for (uint32_t block : {16384u, 1000u}) {
        CSorvex sorvex;
        const int16_t number = AddConfigured(sorvex, kSorvexChorus, 2, block, block);
        sorvex.SetEffectParameters(number, const_cast<Sorvex_Phaser_Parameters*>(&p));
        const std::vector<int16_t> out = RunInBlocks(sorvex, Interleave(left, right), 2, block);
        ExpectWithin(Channel(out, 0), wantLeft, 1, "left");
        ExpectWithin(Channel(out, 1), wantRight, 1, "right");
    }
    EXPECT_EQ(ReportCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhaserModulation, ::testing::ValuesIn(kModulations),
                         [](const auto& info) { return std::string(info.param.name); });

class Phaser : public ReportRecorder {
protected:
    int16_t Add(CSorvex& sorvex, int16_t channels, uint32_t block = 4096, uint32_t type = kSorvexChorus)
    {
        return AddConfigured(sorvex, type, channels, block, block);
    }
};

TEST_F(Phaser, DefaultsStartWithHalfTheDryInput)
{
    const std::vector<int16_t> input = Mixture(4096);
    for (uint32_t block : {4096u, 50u}) {
        CSorvex sorvex;
        const int16_t number = Add(sorvex, 1, 4096, kSorvexFlange);
        const std::vector<int16_t> out = RunInBlocks(sorvex, input, 1, block);
        // The default delay of 3 ms is 132 frames. Blocks of 50 spread them over three calls, so
        // the count has to carry on from call to call.
        for (int i = 0; i < 132; ++i)
            ASSERT_EQ(out[i], int16_t(0.5f * input[i])) << "frame " << i << " block " << block;
        EXPECT_NE(out[132], int16_t(0.5f * input[132]));
        Sorvex_Phaser_Parameters defaults{};
        sorvex.GetEffectParameters(number, &defaults);
        EXPECT_EQ(defaults.lfoFrequencyLeft, 0.5f);
        EXPECT_EQ(defaults.depthRight, 6.0f);
    }
}

TEST_F(Phaser, SettingParametersAgainRestartsTheDryStart)
{
    CSorvex sorvex;
    const int16_t number = Add(sorvex, 1);
    Sorvex_Phaser_Parameters p{0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 0.0f, 0.0f, 3.0f, 3.0f, 6.0f, 6.0f};
    sorvex.SetEffectParameters(number, &p);
    RunInBlocks(sorvex, Mixture(1000), 1, 1000);
    // The first run went well past the 132 dry frames. Setting the same values must still start
    // them over, and the other seed below keeps old samples from passing as new ones.
    sorvex.SetEffectParameters(number, &p);
    const std::vector<int16_t> input = Mixture(1000, 3);
    const std::vector<int16_t> out = RunInBlocks(sorvex, input, 1, 1000);
    for (int i = 0; i < 132; ++i)
        ASSERT_EQ(out[i], int16_t(0.5f * input[i])) << i;
}

TEST_F(Phaser, DryOneWetZeroGivesTheInputClamped)
{
    CSorvex sorvex;
    const int16_t number = Add(sorvex, 2);
    Sorvex_Phaser_Parameters p{1.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f, 0.0f, 3.0f, 3.0f, 6.0f, 6.0f};
    sorvex.SetEffectParameters(number, &p);
    std::vector<int16_t> input = Interleave(Mixture(4096), Mixture(4096, 9));
    // One extreme lies in the left channel's dry start, the other at right frame 2500, well past
    // it, so both stages must clamp to -32767.
    input[0] = input[5001] = -32768;
    std::vector<int16_t> want = input;
    want[0] = want[5001] = -32767;
    EXPECT_EQ(RunInBlocks(sorvex, input, 2, 4096), want);
}

TEST_F(Phaser, MonoLeavesNothingForARightChannel)
{
    CSorvex sorvex;
    Add(sorvex, 1);
    const std::vector<int16_t> input = Sine(4096, 440.0, 10000.0);
    const std::vector<int16_t> out = RunInBlocks(sorvex, input, 1, 4096);
    // Depth exceeds delay here, but over 4096 frames at 0.5 Hz the LFO only climbs to about 0.26,
    // or 68 frames. That is less than the 132 of start-up, so the model stays inside its input.
    ExpectWithin(out, Expected(input, 0.5f, 0.5f, 0.5f, 0.0f, 3.0f, 6.0f), 1, "mono");
}

TEST_F(Phaser, FrequenciesWithoutATableAreReportedAndLeaveTheBlock)
{
    // None of these gives a usable table length: 44101 Hz yields 0.99998 frames, cut to 0, and 0
    // Hz has no finite period.
    for (float hz : {0.0f, -2.0f, 44101.0f, std::nanf("")}) {
        CSorvex sorvex;
        const int16_t number = Add(sorvex, 1);
        Sorvex_Phaser_Parameters p{0.5f, 0.5f, 0.5f, 0.5f, hz, hz, 0.0f, 0.0f, 3.0f, 3.0f, 6.0f, 6.0f};
        sorvex.SetEffectParameters(number, &p);
        // Setting and processing report with different wording and capitals, which lets the counts
        // tell the two stages apart.
        EXPECT_EQ(CountReports("Error Message: Divide by Zero Error\n"), 1u) << hz;
        const std::vector<int16_t> input = Mixture(256);
        EXPECT_EQ(RunInBlocks(sorvex, input, 1, 256), input) << hz;
        EXPECT_EQ(CountReports("Error Message: Divide by zero error.\n"), 1u) << hz;
        EXPECT_EQ(CountReports("(Phaser::"), 2u) << hz;
        TakeReports();
    }
}

TEST_F(Phaser, DelayAndDepthAreHeldInsideTheDelayLine)
{
    CSorvex sorvex;
    const int16_t number = Add(sorvex, 2, 512);
    // Left asks for a delay and depth of 44.1 million frames, right for a negative delay and a
    // depth whose frame count does not fit 32 bits. The test asks for a run without a report, not
    // for particular samples.
    Sorvex_Phaser_Parameters p{0.5f, 0.5f, 0.5f, 0.5f, 2.0f, 2.0f, 0.0f, 0.0f, 1e6f, -1.0f, 1e6f, 1e9f};
    sorvex.SetEffectParameters(number, &p);
    const std::vector<int16_t> out = RunInBlocks(sorvex, Interleave(Mixture(8192), Mixture(8192)), 2, 512);
    EXPECT_EQ(out.size(), 2u * 8192u);
    EXPECT_EQ(ReportCount(), 0u);
}

TEST_F(Phaser, ABlockOfNoFramesChangesNothing)
{
    CSorvex sorvex;
    Add(sorvex, 2);
    std::vector<int16_t> none(2, 123);
    EXPECT_EQ(sorvex.ProcessAudio(none.data(), 0), 1u);
    EXPECT_EQ(none, std::vector<int16_t>(2, 123));
    EXPECT_EQ(ReportCount(), 0u);
}

// Which thread each channel of a block ran on, seen through the report a
// channel without an LFO table makes for every block.
class PhaserThreads : public ::testing::Test {
protected:
    void TearDown() override { SorvexSetReportHook(nullptr); }

    static std::vector<std::thread::id> ChannelThreads(uint32_t block)
    {
        SorvexReportHook hook{Record, nullptr};
        SorvexSetReportHook(&hook);
        CSorvex sorvex;
        const int16_t number = AddConfigured(sorvex, kSorvexChorus, 2, block, block);
        Sorvex_Phaser_Parameters p{0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 3.0f, 3.0f, 6.0f, 6.0f};
        sorvex.SetEffectParameters(number, &p);
        // Setting a frequency of 0 is itself reported; those entries must go, or there would be
        // more than one for each channel.
        Threads().clear();
        std::vector<int16_t> input(2 * size_t(block));
        sorvex.ProcessAudio(input.data(), block);
        // Copied without the lock, which relies on ProcessAudio not returning before both channels
        // are done.
        return Threads();
    }

private:
    static std::vector<std::thread::id>& Threads()
    {
        static std::vector<std::thread::id> threads;
        return threads;
    }
    static int Record(const char*, const char*, unsigned)
    {
        static std::mutex lock;
        std::lock_guard<std::mutex> guard(lock);
        Threads().push_back(std::this_thread::get_id());
        return kSorvexAnswerCancel;
    }
};

// Waking a worker on another processor takes longer than the phaser's work
// on a block of the editor's size, so such a block stays on the caller's
// thread; a block large enough to pay for the wake-up goes to the workers.
TEST_F(PhaserThreads, EditorSizedBlocksStayOnTheCallersThreadLargeOnesGoToTheWorkers)
{
    const std::thread::id caller = std::this_thread::get_id();
    for (uint32_t block : {1u, 16384u}) {
        const std::vector<std::thread::id> threads = ChannelThreads(block);
        ASSERT_EQ(threads.size(), 2u) << block;
        EXPECT_EQ(threads[0], caller) << block;
        EXPECT_EQ(threads[1], caller) << block;
    }
    // Sixteen times the editor's block. The ids are in order of arrival, not by channel, so the
    // checks only ask that both differ from the caller and from each other.
    const std::vector<std::thread::id> threads = ChannelThreads(262144);
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], caller);
    EXPECT_NE(threads[1], caller);
    EXPECT_NE(threads[0], threads[1]);
}

} // namespace
