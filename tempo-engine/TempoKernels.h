#pragma once

#include <cstdint>

// The inner loops of the tempo stage, kept apart from CQuenlit's bookkeeping
// so the compiler can vectorise them and the tests can reach them through
// the class alone.

// Sum of |a[h] - b[h]| over h = from, from + stride, ... while h < to, adding
// `width` neighbouring samples at each h (2 for both samples of a stereo
// pair). The sum is 32-bit unsigned: callers compare at most 2 x 65535
// samples, so it cannot wrap.
uint32_t SumOfAbsoluteDifferences(const int16_t* a, const int16_t* b, uint32_t from, uint32_t to,
                                  uint32_t stride, uint32_t width);

// dst := (fadingOut x falling + fadingIn x rising) >> 16, frame by frame, the
// same gain for every channel of a frame. Gains are 1/65536 steps whose sum
// never exceeds 65536, so the 32-bit products and sum cannot overflow.
void CrossFade(const int16_t* fadingOut, const int16_t* fadingIn, const uint16_t* falling,
               const uint16_t* rising, uint32_t frames, int channels, int16_t* dst);
