#pragma once

#include <cstddef>
#include <cstdint>

// Stereo blocks split into their channels and put back together, with the
// widest vector instructions the processor has; every width gives the same
// samples. The buffers never overlap.
namespace interleaving {

void Deinterleave(const int16_t* stereo, int16_t* left, int16_t* right, size_t frames);
void Interleave(const int16_t* left, const int16_t* right, int16_t* stereo, size_t frames);

} // namespace interleaving
