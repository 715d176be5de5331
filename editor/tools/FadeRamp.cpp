#include "FadeRamp.h"

#include <cmath>

#include "TruncateTowardZero.h"

namespace {

// Where byte `offset` lies along the slope: 0 at the start of the range,
// 1 at its end. Every channel of a frame shares it.
float RampPosition(bool logarithmic, uint32_t offset, uint32_t length)
{
    float t = float(offset) / float(length);
    if (logarithmic)
        t = std::copysign(std::log10(9 * std::fabs(t) + 1), t);
    return t;
}

// A channel's gain at position t is rise * t + base, the two terms kept as
// the single-precision quotients the ramp has always formed.
struct ChannelRamp {
    float rise;
    float base;

    ChannelRamp(const FadeRampParameters& parameters, int channel)
    {
        const size_t c = channel == 1 ? 1 : 0;
        const float start = parameters.startPercent[c];
        const float difference = parameters.endPercent[c] - start;
        rise = difference / 100;
        base = start / 100;
    }

    float Gain(float t) const { return rise * t + base; }
};

// The product of a float gain and a sample of at most 16 bits has at most
// 40 significant bits, so a double holds it exactly, as extended precision
// did, and the whole part is the same.
int32_t RampedSample(float gain, int sample)
{
    return TruncateTowardZero(double(gain) * sample);
}

template <bool EightBit, int Channels>
void RampFrames(const FadeRampParameters& parameters, const uint8_t* source, uint8_t* target, uint32_t first,
                uint32_t last, uint32_t length)
{
    constexpr SampleLayout layout{EightBit ? 8 : 16, Channels};
    constexpr uint32_t frame = layout.FrameBytes();
    const ChannelRamp ramps[2] = {ChannelRamp(parameters, 0), ChannelRamp(parameters, 1)};
    for (uint32_t p = first; p < last && last - p >= frame; p += frame) {
        const float t = RampPosition(parameters.logarithmic, p, length);
        for (int c = 0; c < Channels; ++c) {
            const uint32_t at = p - first + uint32_t(c) * layout.SampleBytes();
            const float gain = ramps[c].Gain(t);
            const int s = layout.Read(source, at);
            if constexpr (EightBit)
                layout.Write(target, at, LimitedEightBit(RampedSample(gain, s - 128)));
            else
                layout.Write(target, at, LimitSample(RampedSample(gain, s), -32700, 32700));
        }
    }
}

} // namespace

float FadeRampGain(const FadeRampParameters& parameters, int channel, uint32_t offset, uint32_t length)
{
    return ChannelRamp(parameters, channel).Gain(RampPosition(parameters.logarithmic, offset, length));
}

void ApplyFadeRamp(const FadeRampParameters& parameters, SampleLayout layout, const uint8_t* source, uint8_t* target,
                   uint32_t length)
{
    ApplyFadeRampPart(parameters, layout, source, target, 0, length, length);
}

void ApplyFadeRampPart(const FadeRampParameters& parameters, SampleLayout layout, const uint8_t* source,
                       uint8_t* target, uint32_t first, uint32_t last, uint32_t length)
{
    const bool stereo = layout.Channels() == 2;
    if (layout.EightBit())
        (stereo ? RampFrames<true, 2> : RampFrames<true, 1>)(parameters, source, target, first, last, length);
    else
        (stereo ? RampFrames<false, 2> : RampFrames<false, 1>)(parameters, source, target, first, last, length);
}
