/*
 * Computes each sample directly from its frame number, with no running oscillator state, so a wave
 * written in parts joins up. Period, wrap length and phase are worked out once per channel, then
 * every frame looks up its angle and scales the sine to the sample format.
 */
#include "SineWave.h"

#include <cmath>
#include <numbers>

#include "TruncateTowardZero.h"

namespace {

// The whole frames after which the wave restarts. A period below one frame
// (a frequency above the rate, 0 or NaN) restarts it every frame rather
// than dividing by zero; one beyond any range never restarts it.
uint64_t WrapFrames(float period)
{
    // Written as a negation so that NaN, which fails every comparison, also lands here.
    if (!(period >= 1))
        return 1;
    if (period >= 18446744073709551615.0f)
        return 0;
    return uint64_t(period);
}

long double Angle(uint64_t frame, float period, uint64_t wrap, long double phase)
{
    // At 44100 Hz and 220 Hz the period is about 200.45 and the wrap 200, so frame 200 starts
    // again at the phase.
    const uint64_t within = wrap ? frame % wrap : frame;
    return 2 * std::numbers::pi_v<long double> * (long double)within / period + phase;
}

} // namespace

void WriteSineWave(const SineWaveParameters& parameters, SampleLayout layout, uint8_t* target, uint32_t length,
                   uint64_t firstFrame)
{
    std::array<float, 2> period{};
    std::array<uint64_t, 2> wrap{};
    std::array<long double, 2> phase{};
    for (size_t c = 0; c < 2; ++c) {
        period[c] = float(parameters.sampleRate) / parameters.frequency[c];
        wrap[c] = WrapFrames(period[c]);
        phase[c] = (long double)parameters.phaseDegrees[c] * 2 * std::numbers::pi_v<long double> / 360;
    }
    const uint32_t frame = layout.FrameBytes();
    uint64_t k = firstFrame;
    // Comparing what remains avoids overflow in p; a trailing partial frame is left unwritten.
    for (uint32_t p = 0; length - p >= frame; p += frame, ++k) {
        for (int c = 0; c < layout.Channels(); ++c) {
            const size_t i = size_t(c);
            const long double angle = Angle(k, period[i], wrap[i], phase[i]);
            // A zero sample rate gives 0 / 0 here, and the NaN becomes silence.
            const long double value = std::isfinite(angle) ? std::sin(angle) : 0;
            const long double gain = (long double)parameters.levelPercent[i] / 100;
            const uint32_t at = p + uint32_t(c) * layout.SampleBytes();
            if (layout.EightBit())
                layout.Write(target, at, LimitSample(TruncateTowardZero(value * gain * 128 + 128), 0, 255));
            else
                layout.Write(target, at, LimitSample(TruncateTowardZero(value * gain * 32767), -32768, 32767));
        }
    }
}
