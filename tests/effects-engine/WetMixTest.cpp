#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "Signals.h"
#include "WetMix.h"

namespace {

using wetmix::Width;

// How the LFO values of a run move: a slow sweep, a steep one (sixteen read
// positions drift a few frames from their lanes at a modest depth), rising
// or falling, and values that jump anywhere.
enum class Sweep { Slow, SteepRising, SteepFalling, Jumps };

struct RunCase {
    const char* name;
    Sweep sweep;
    float depth;
    uint32_t read;
    uint32_t count;
    float wet;
    float dry;
};

std::vector<float> Lfo(Sweep sweep, uint32_t count)
{
    std::vector<float> lfo(count);
    uint32_t state = 99;
    for (uint32_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        const double t = double(i);
        switch (sweep) {
        case Sweep::Slow: lfo[i] = float(0.5 + 0.5 * std::sin(t / 9000.0)); break;
        case Sweep::SteepRising: lfo[i] = float(0.5 + 0.5 * std::sin(t / 300.0 - std::numbers::pi / 2)); break;
        case Sweep::SteepFalling: lfo[i] = float(0.5 + 0.5 * std::cos(t / 300.0)); break;
        case Sweep::Jumps: lfo[i] = float(state >> 8) / 16777216.0f; break;
        }
    }
    return lfo;
}

float LargestStep(const std::vector<float>& lfo)
{
    float largest = 0.0f;
    for (size_t i = 1; i < lfo.size(); ++i)
        largest = std::max(largest, std::fabs(lfo[i] - lfo[i - 1]));
    return largest;
}

// Runs that fit eight or sixteen frames a step and runs that leave a few
// over; reads up to the line's last frame, whose vector loads reach into
// the padding; gains that clamp and gains that are not finite.
const RunCase kRuns[] = {
    {"slow_chorus_sweep", Sweep::Slow, 882.0f, 0, 16384, 0.56f, 0.63f},
    {"slow_sweep_odd_count", Sweep::Slow, 441.0f, 5, 1001, 0.5f, 0.5f},
    {"steep_rising_window", Sweep::SteepRising, 120.0f, 3, 4000, 0.7f, 0.4f},
    {"steep_falling_window", Sweep::SteepFalling, 120.0f, 0, 4003, 0.7f, 0.4f},
    {"steeper_than_the_window_between_peaks", Sweep::SteepFalling, 800.0f, 0, 4000, 0.7f, 0.4f},
    {"jumps_gather", Sweep::Jumps, 300.0f, 7, 2049, 0.6f, 0.6f},
    {"counts_below_a_vector", Sweep::Jumps, 40.0f, 1, 15, 0.6f, 0.6f},
    {"one_frame", Sweep::Slow, 10.0f, 0, 1, 0.6f, 0.6f},
    {"no_depth", Sweep::Jumps, 0.0f, 0, 100, 0.6f, 0.6f},
    {"gains_that_clamp", Sweep::SteepRising, 500.0f, 0, 3000, 3.0f, 2.5f},
    {"infinite_wet", Sweep::Slow, 100.0f, 0, 500, std::numeric_limits<float>::infinity(), 0.5f},
    {"nan_dry", Sweep::Slow, 100.0f, 0, 500, 0.5f, std::numeric_limits<float>::quiet_NaN()},
};

class WetMixWidths : public ::testing::TestWithParam<RunCase> {};

// Every width the processor has gives the plain loop's bits.
TEST_P(WetMixWidths, GiveThePlainResult)
{
    const RunCase& c = GetParam();
    const std::vector<float> lfo = Lfo(c.sweep, c.count);
    // Sized to the farthest frame a run may read, so a read past the
    // padding is caught by the address checks.
    const uint32_t frames = c.read + c.count + uint32_t(c.depth) + 2;
    std::vector<int16_t> padded(frames + 2 * wetmix::kLinePadding, 0);
    const std::vector<int16_t> content = signals::Mixture(frames, 5);
    std::copy(content.begin(), content.end(), padded.begin() + wetmix::kLinePadding);
    const int16_t* line = padded.data() + wetmix::kLinePadding;
    const std::vector<int16_t> input = signals::Mixture(c.count, 17);

    std::vector<int16_t> plain = input;
    wetmix::MixRun(Width::Plain, lfo.data(), c.depth, c.read, line, plain.data(), c.count, c.wet, c.dry,
                   LargestStep(lfo));
    for (const Width width : {Width::Avx2, Width::Avx512}) {
        if (width > wetmix::Widest())
            continue;
        std::vector<int16_t> vector = input;
        wetmix::MixRun(width, lfo.data(), c.depth, c.read, line, vector.data(), c.count, c.wet, c.dry,
                       LargestStep(lfo));
        EXPECT_EQ(vector, plain) << "width " << int(width);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, WetMixWidths, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

} // namespace
