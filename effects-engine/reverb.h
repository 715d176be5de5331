#pragma once

#include "MultiTapDelay.h"

// Reverb (type 2): the echo's scheme with the gain falling in half-steps
// of decay x first / 2 over half-delays of floor(c / 2) frames, sounding
// only at every second half-step: tap m reads 2m half-delays back at the
// gain reached after 2m - 1 half-steps. The taps end when the gain drops
// below 0.001 or stops falling; a half-delay of 0 frames has no taps.
// Defaults: dry 0.75, first 0.65, decay 0.25, delay 150 ms, second delay
// 300 ms (stored, not used), both channels.
class CReverb : public CMultiTapDelay {
public:
    CReverb();

    uint32_t ParametersSize() const override { return sizeof(Sorvex_Reverb_Parameters); }

protected:
    void AddTaps(int channel, const TapChannel& taps, TapCursor start) override;
};
