/*
 * Lays down the reverb's taps by stepping back half a delay at a time while the gain falls.
 */
#include "reverb.h"

namespace {
constexpr float kQuietestTap = 0.001f;
}

CReverb::CReverb()
    : CMultiTapDelay(kSorvexReverb, __FILE__)
{
    m_Params = {0.75f, 0.75f, 0.65f, 0.65f, 0.25f, 0.25f, 150.0f, 150.0f, 300.0f, 300.0f};
}

void CReverb::AddTaps(int channel, const TapChannel& taps, TapCursor cursor)
{
    const uint32_t halfDelay = taps.delayFrames / 2;
    const float halfStep = taps.decay * taps.first / 2.0f;
    float gain = taps.first;
    // The negated comparison also stops on a NaN gain.
    if (halfDelay == 0 || !(gain >= kQuietestTap))
        return;
    // With the defaults, 6615 delay frames halve to 3307, so the first tap reads 6614 frames back.
    for (uint32_t halfSteps = 1; StepBack(cursor, halfDelay); ++halfSteps) {
        if (halfSteps % 2 == 0)
            AddTap(channel, cursor, gain);
        const float next = NextGain(gain, halfStep);
        if (!(next >= kQuietestTap) || !(next < gain))
            return;
        gain = next;
    }
}
