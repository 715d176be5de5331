#include "FadeRamp.h"

#include <cmath>

#include "TruncateTowardZero.h"

float FadeRampGain(const FadeRampParameters& parameters, int channel, uint32_t offset, uint32_t length)
{
    const size_t c = channel == 1 ? 1 : 0;
    float t = float(offset) / float(length);
    if (parameters.logarithmic)
        t = std::copysign(std::log10(9 * std::fabs(t) + 1), t);
    const float start = parameters.startPercent[c];
    const float difference = parameters.endPercent[c] - start;
    return difference / 100 * t + start / 100;
}

void ApplyFadeRamp(const FadeRampParameters& parameters, SampleLayout layout, const uint8_t* source, uint8_t* target,
                   uint32_t length)
{
    ApplyFadeRampPart(parameters, layout, source, target, 0, length, length);
}

void ApplyFadeRampPart(const FadeRampParameters& parameters, SampleLayout layout, const uint8_t* source,
                       uint8_t* target, uint32_t first, uint32_t last, uint32_t length)
{
    const uint32_t frame = layout.FrameBytes();
    for (uint32_t p = first; p < last && last - p >= frame; p += frame) {
        for (int c = 0; c < layout.Channels(); ++c) {
            const uint32_t at = p - first + uint32_t(c) * layout.SampleBytes();
            const long double gain = FadeRampGain(parameters, c, p, length);
            const int s = layout.Read(source, at);
            if (layout.EightBit())
                layout.Write(target, at, LimitedEightBit(TruncateTowardZero(gain * (s - 128))));
            else
                layout.Write(target, at, LimitSample(TruncateTowardZero(gain * s), -32700, 32700));
        }
    }
}
