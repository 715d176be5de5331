#pragma once

#include <cstddef>
#include <cstdint>

#include "DecoderFixtures.h"

// One fuzz input against one decoder: the input damages that decoder's
// fixture (FixtureMutation.h), the decoder runs on the result, and the run
// aborts when the decoder's output does not match its result.
int FuzzDecoder(DecoderKind kind, const uint8_t* data, size_t size);
// Loads the decoders and makes the fixture before the first timed call.
bool PrepareDecoderFuzz(DecoderKind kind);
