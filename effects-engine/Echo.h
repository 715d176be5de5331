#pragma once

#include "MultiTapDelay.h"

// Echo (type 1): dry x input plus taps every `delay` ms back. Tap k reads
// k x delay back at gain first - (k - 1) x decay x first, rounded to
// thousandths at every step; the taps end when the gain drops below 0.01,
// when it stops falling, or when a tap lies wholly before the history.
// With a delay of 0 the taps' gains add up into one.
// No defaults: the caller sets the record before the first block.
class CEcho : public CMultiTapDelay {
public:
    CEcho();

    uint32_t ParametersSize() const override { return sizeof(Sorvex_Echo_Parameters); }

protected:
    void AddTaps(int channel, const TapChannel& taps, TapCursor start) override;
};
