#pragma once

#include <array>
#include <cstdint>

#include "SampleLayout.h"

// The mix of the clipboard into the document: each side scaled by its own
// volume per channel and the two summed. The products are formed in
// extended precision and truncated toward zero; double is that precision
// here, giving what long double gives for every sample and float volume
// (MixPaste.cpp says why).

// Index 0 is the left channel, 1 the right; a mono range uses the left.
struct MixPasteParameters {
    std::array<float, 2> documentPercent{100, 100};
    std::array<float, 2> clipboardPercent{100, 100};
};

// Writes the mix of the `clipboardBytes` bytes of `clipboard` with the
// document's audio from the mix's start (`documentBytes` bytes of it left
// there) to `target`, as long as the clipboard. Past the document's end
// the clipboard stands alone. 8-bit results lie in 1..255, 16-bit ones in
// -32700..32700.
void MixPaste(const MixPasteParameters& parameters, SampleLayout layout, const uint8_t* document,
              uint32_t documentBytes, const uint8_t* clipboard, uint32_t clipboardBytes, uint8_t* target);
