#include "EchoPasses.h"

#include <algorithm>
#include <cmath>

#include "TruncateTowardZero.h"

namespace {

// A decline at or below 0 would never bring the wet level down, and the
// pass count would never end.
float HeldDecline(float decline)
{
    if (std::isnan(decline))
        return 100;
    return std::clamp(decline, 10.0f, 100.0f);
}

// The wet level as the pass count walks it: a whole percent in 16 bits.
int32_t WholeWetPercent(float percent)
{
    if (std::isnan(percent))
        return 0;
    return TruncateTowardZero(std::clamp(percent, 0.0f, 32767.0f));
}

uint64_t DelayBytes(float milliseconds, uint32_t bytesPerSecond, uint32_t frameBytes)
{
    if (!(milliseconds > 0))
        return 0;
    // In double: 1 ms at 16000 bytes a second is 16 bytes, where a long
    // double thousandth, just below 0.001, would give 15.
    const double bytes = double(bytesPerSecond) * (double(milliseconds) / 1000);
    if (std::isnan(bytes)) // no rate and no end to the delay
        return 0;
    const uint64_t whole = bytes >= 4294967295.0 ? 4294967295u : uint64_t(bytes);
    return whole - whole % frameBytes;
}

int HeldVoices(int voices) { return std::clamp(voices, 1, 10); }

constexpr int32_t Held(int32_t value, int32_t limit)
{
    return value < -limit ? -limit : value > limit ? limit : value;
}

// The program's own clamps (Clamp8BitSample, Clamp16BitSample), here where
// the compiler can inline them.
constexpr int32_t EIGHT_BIT_LIMIT = 127;
constexpr int32_t SIXTEEN_BIT_LIMIT = 32000;

// The sample read as `s`, scaled by `gain` percent, centred and clamped:
// the product in long double, truncated toward zero.
int32_t ScaledSample(bool eightBit, int32_t s, float gain)
{
    const long double fraction = (long double)gain / 100;
    if (eightBit)
        return Held(TruncateTowardZero((long double)(s - 128) * fraction), EIGHT_BIT_LIMIT);
    return Held(TruncateTowardZero((long double)Held(s, SIXTEEN_BIT_LIMIT) * fraction), SIXTEEN_BIT_LIMIT);
}

// Where the table of a scaled sample holds it: every byte value, or every
// 16-bit value the clamp lets through.
size_t TableIndex(bool eightBit, int32_t s)
{
    return eightBit ? size_t(s) : size_t(Held(s, SIXTEEN_BIT_LIMIT) + SIXTEEN_BIT_LIMIT);
}

// One pass over its steps [first, last) in one layout; `scaled(c, s)`
// gives channel c's scaled sample of the value read.
template <bool EIGHT_BIT, class Scaled>
void WalkPass(const uint8_t* read, uint8_t* target, int channels, const std::array<uint64_t, 2>& start, bool dry,
              uint64_t whole, uint64_t first, uint64_t last, const Scaled& scaled)
{
    constexpr uint32_t SAMPLE = EIGHT_BIT ? 1 : 2;
    constexpr int32_t LIMIT = EIGHT_BIT ? EIGHT_BIT_LIMIT : SIXTEEN_BIT_LIMIT;
    constexpr int32_t SILENCE = EIGHT_BIT ? 128 : 0;
    const SampleLayout layout{EIGHT_BIT ? 8 : 16, channels};
    const uint32_t frame = SAMPLE * uint32_t(channels);
    for (uint64_t step = first; step < last; ++step) {
        const uint64_t r = step * frame;
        for (int c = 0; c < channels; ++c) {
            const uint64_t at = start[size_t(c)] + r;
            if (at >= whole)
                continue;
            const int32_t v = scaled(c, layout.Read(read, r + uint64_t(c) * SAMPLE));
            const uint64_t out = at + uint64_t(c) * SAMPLE;
            if (dry) {
                layout.Write(target, out, v + SILENCE);
                continue;
            }
            const int32_t t = layout.Read(target, out);
            layout.Write(target, out, Held(EIGHT_BIT ? t - 128 + v : Held(t, LIMIT) + v, LIMIT) + SILENCE);
        }
    }
}

template <bool EIGHT_BIT>
void WalkPassScaled(const EchoPassPlan& plan, int pass, const uint8_t* read, uint8_t* target,
                    const std::array<uint64_t, 2>& start, uint64_t whole, uint64_t first, uint64_t last,
                    const EchoPassScale* scale)
{
    const int channels = plan.layout.Channels();
    const bool dry = pass == 0;
    if (scale && scale->pass == pass) {
        const auto looked = [&](int c, int32_t s) { return int32_t(scale->values[size_t(c)][TableIndex(EIGHT_BIT, s)]); };
        WalkPass<EIGHT_BIT>(read, target, channels, start, dry, whole, first, last, looked);
        return;
    }
    const std::array<float, 2>& gain = plan.gains[size_t(pass)];
    const auto computed = [&](int c, int32_t s) { return ScaledSample(EIGHT_BIT, s, gain[size_t(c)]); };
    WalkPass<EIGHT_BIT>(read, target, channels, start, dry, whole, first, last, computed);
}

} // namespace

int EchoPassCount(const EchoPassParameters& parameters)
{
    if (parameters.kind == EchoPassKind::MultiVoice)
        return HeldVoices(parameters.voices) + 1;
    std::array<int32_t, 2> wet{WholeWetPercent(parameters.wetPercent[0]), WholeWetPercent(parameters.wetPercent[1])};
    const std::array<float, 2> keep{100 - HeldDecline(parameters.declinePercent[0]),
                                    100 - HeldDecline(parameters.declinePercent[1])};
    int count = 1;
    while (wet[0] > 1 || wet[1] > 1) {
        for (int c = 0; c < 2; ++c)
            wet[c] = TruncateTowardZero((long double)wet[c] * keep[c] / 100);
        ++count;
    }
    return count;
}

EchoPassPlan MakeEchoPassPlan(const EchoPassParameters& parameters, SampleLayout layout, uint32_t bytesPerSecond)
{
    EchoPassPlan plan;
    plan.kind = parameters.kind;
    plan.layout = layout;
    for (int c = 0; c < 2; ++c)
        plan.delayBytes[c] = DelayBytes(parameters.delayMilliseconds[c], bytesPerSecond, layout.FrameBytes());
    const int count = EchoPassCount(parameters);
    plan.gains.resize(size_t(count));
    plan.gains[0] = parameters.dryPercent;
    for (int k = 1; k < count; ++k) {
        if (k == 1 || parameters.kind == EchoPassKind::MultiVoice) {
            plan.gains[size_t(k)] = parameters.wetPercent;
            continue;
        }
        for (int c = 0; c < 2; ++c) {
            const float keep = 100 - HeldDecline(parameters.declinePercent[c]);
            plan.gains[size_t(k)][size_t(c)] = plan.gains[size_t(k) - 1][size_t(c)] * (keep / 100);
        }
    }
    return plan;
}

// The write offsets of pass `pass` in bytes, left and right; a mono
// range's one channel is the left.
std::array<uint64_t, 2> EchoPassStarts(const EchoPassPlan& plan, int pass)
{
    std::array<uint64_t, 2> start{uint64_t(pass) * plan.delayBytes[0], uint64_t(pass) * plan.delayBytes[1]};
    if (plan.layout.Channels() == 1)
        start[1] = start[0];
    return start;
}

uint64_t EchoPassSteps(const EchoPassPlan& plan, int pass, uint32_t length)
{
    if (pass < 0 || size_t(pass) >= plan.gains.size())
        return 0;
    const std::array<uint64_t, 2> start = EchoPassStarts(plan, pass);
    const uint64_t first = std::min(start[0], start[1]);
    const uint32_t frame = plan.layout.FrameBytes();
    const uint64_t whole = length - length % frame;
    return first < whole ? (whole - first) / frame : 0;
}

void RunEchoPassSteps(const EchoPassPlan& plan, int pass, const uint8_t* source, uint8_t* target, uint32_t length,
                      uint64_t first, uint64_t count, const EchoPassScale* scale)
{
    const uint64_t steps = EchoPassSteps(plan, pass, length);
    if (first >= steps)
        return;
    const SampleLayout& layout = plan.layout;
    const uint8_t* read = plan.kind == EchoPassKind::Reverb && pass >= 2 ? target : source;
    const std::array<uint64_t, 2> start = EchoPassStarts(plan, pass);
    const uint64_t whole = length - length % layout.FrameBytes();
    const uint64_t last = std::min(steps, first + count);
    if (layout.EightBit())
        WalkPassScaled<true>(plan, pass, read, target, start, whole, first, last, scale);
    else
        WalkPassScaled<false>(plan, pass, read, target, start, whole, first, last, scale);
}

EchoPassScale MakeEchoPassScale(const EchoPassPlan& plan, int pass)
{
    EchoPassScale scale;
    if (pass < 0 || size_t(pass) >= plan.gains.size())
        return scale;
    scale.pass = pass;
    const bool eightBit = plan.layout.EightBit();
    const int32_t lowest = eightBit ? 0 : -SIXTEEN_BIT_LIMIT;
    const int32_t highest = eightBit ? 255 : SIXTEEN_BIT_LIMIT;
    for (int c = 0; c < plan.layout.Channels(); ++c) {
        std::vector<int16_t>& values = scale.values[size_t(c)];
        values.resize(size_t(highest - lowest + 1));
        for (int32_t s = lowest; s <= highest; ++s)
            values[TableIndex(eightBit, s)] = int16_t(ScaledSample(eightBit, s, plan.gains[size_t(pass)][size_t(c)]));
    }
    return scale;
}

// A table costs one product per value it holds: it pays once the pass
// reads a few times as many samples.
EchoPassScale EchoPassScaleFor(const EchoPassPlan& plan, int pass, uint32_t length)
{
    const uint64_t values = plan.layout.EightBit() ? 256 : 2 * SIXTEEN_BIT_LIMIT + 1;
    const uint64_t samples = EchoPassSteps(plan, pass, length) * uint64_t(plan.layout.Channels());
    return samples >= 4 * values * uint64_t(plan.layout.Channels()) ? MakeEchoPassScale(plan, pass) : EchoPassScale{};
}

void RunEchoPass(const EchoPassPlan& plan, int pass, const uint8_t* source, uint8_t* target, uint32_t length)
{
    const EchoPassScale scale = EchoPassScaleFor(plan, pass, length);
    RunEchoPassSteps(plan, pass, source, target, length, 0, EchoPassSteps(plan, pass, length), &scale);
}

void RunEchoPasses(const EchoPassPlan& plan, const uint8_t* source, uint8_t* target, uint32_t length)
{
    for (size_t k = 0; k < plan.gains.size(); ++k)
        RunEchoPass(plan, int(k), source, target, length);
}
