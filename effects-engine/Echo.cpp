#include "Echo.h"

namespace {
constexpr float kQuietestTap = 0.01f;
// A gain at which any sample but 0 added to any output clamps.
constexpr float kSaturating = 65536.0f;
}

CEcho::CEcho()
    : CMultiTapDelay(kSorvexEcho, __FILE__)
{
}

void CEcho::AddTaps(int channel, const TapChannel& taps, TapCursor cursor)
{
    const float step = taps.decay * taps.first;
    float gain = taps.first;
    if (!(gain >= kQuietestTap))
        return;
    // With a delay of 0 every tap reads the block's own frames: their gains
    // add up and the block is passed once, so a large first gain over a
    // tiny decay costs no more than one tap.
    const bool together = taps.delayFrames == 0;
    float sum = 0.0f;
    while (StepBack(cursor, taps.delayFrames)) {
        if (together)
            sum += gain;
        else
            AddTap(channel, cursor, gain);
        const float next = NextGain(gain, step);
        // A step too small for the rounding, or a rising gain, would
        // repeat the same tap for ever; past kSaturating every sample but
        // silence is clamped already.
        if (!(next >= kQuietestTap) || !(next < gain) || sum >= kSaturating)
            break;
        gain = next;
    }
    if (together)
        AddTap(channel, cursor, sum);
}
