#include "EchoPasses.h"

#include <algorithm>
#include <cmath>

#include "Generic.h"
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

// The sample of channel `channel` read at `s`, scaled by `gain` percent,
// centred and clamped as the program's own tools clamp.
int32_t ScaledSample(const SampleLayout& layout, int s, float gain)
{
    const long double fraction = (long double)gain / 100;
    if (layout.EightBit())
        return Clamp8BitSample(TruncateTowardZero((long double)(s - 128) * fraction));
    return Clamp16BitSample(TruncateTowardZero((long double)Clamp16BitSample(s) * fraction));
}

int32_t Mixed(const SampleLayout& layout, int t, int32_t v)
{
    if (layout.EightBit())
        return Clamp8BitSample((t - 128) + v) + 128;
    return Clamp16BitSample(Clamp16BitSample(t) + v);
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
                      uint64_t first, uint64_t count)
{
    const uint64_t steps = EchoPassSteps(plan, pass, length);
    if (first >= steps)
        return;
    const SampleLayout& layout = plan.layout;
    const int channels = layout.Channels();
    const uint32_t frame = layout.FrameBytes();
    const uint8_t* read = plan.kind == EchoPassKind::Reverb && pass >= 2 ? target : source;
    const std::array<uint64_t, 2> start = EchoPassStarts(plan, pass);
    const std::array<float, 2> gain = plan.gains[size_t(pass)];
    const uint64_t whole = length - length % frame;
    const uint64_t last = std::min(steps, first + count);
    for (uint64_t step = first; step < last; ++step) {
        const uint64_t r = step * frame;
        for (int c = 0; c < channels; ++c) {
            const uint64_t at = start[size_t(c)] + r;
            if (at >= whole)
                continue;
            const uint64_t in = r + uint64_t(c) * layout.SampleBytes();
            const int32_t v = ScaledSample(layout, layout.Read(read, in), gain[size_t(c)]);
            const uint64_t out = at + uint64_t(c) * layout.SampleBytes();
            layout.Write(target, out, pass == 0 ? v + layout.Silence() : Mixed(layout, layout.Read(target, out), v));
        }
    }
}

void RunEchoPass(const EchoPassPlan& plan, int pass, const uint8_t* source, uint8_t* target, uint32_t length)
{
    RunEchoPassSteps(plan, pass, source, target, length, 0, EchoPassSteps(plan, pass, length));
}

void RunEchoPasses(const EchoPassPlan& plan, const uint8_t* source, uint8_t* target, uint32_t length)
{
    for (size_t k = 0; k < plan.gains.size(); ++k)
        RunEchoPass(plan, int(k), source, target, length);
}
