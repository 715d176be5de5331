#include "Echo.h"

namespace {
constexpr float kQuietestTap = 0.01f;
}

CEcho::CEcho()
    : CMultiTapDelay(kSorvexEcho, __FILE__)
{
}

CEcho::~CEcho()
{
    StopWorkers();
}

void CEcho::AddTaps(int channel, const TapChannel& taps, TapCursor cursor)
{
    const float step = taps.decay * taps.first;
    float gain = taps.first;
    if (!(gain >= kQuietestTap))
        return;
    while (StepBack(cursor, taps.delayFrames)) {
        AddTap(channel, cursor, gain);
        const float next = NextGain(gain, step);
        // A step too small for the rounding, or a rising gain, would
        // repeat the same tap for ever.
        if (!(next >= kQuietestTap) || !(next < gain))
            return;
        gain = next;
    }
}
