#include "TempoKernels.h"

namespace {

inline uint32_t AbsoluteDifference(int16_t a, int16_t b)
{
    const int32_t d = int32_t(a) - int32_t(b);
    return uint32_t(d < 0 ? -d : d);
}

} // namespace

uint32_t SumOfAbsoluteDifferences(const int16_t* a, const int16_t* b, uint32_t from, uint32_t to,
                                  uint32_t stride, uint32_t width)
{
    uint32_t sum = 0;
    if (stride == width) {
        // Every sample from `from` on takes part: one plain loop the
        // compiler turns into vector code. It covers the same samples as
        // the strided walk below, whose last step may reach past `to`.
        const uint32_t span = from < to ? (to - from + width - 1) / width * width : 0;
        for (uint32_t h = from; h < from + span; ++h)
            sum += AbsoluteDifference(a[h], b[h]);
        return sum;
    }
    for (uint32_t h = from; h < to; h += stride)
        for (uint32_t k = 0; k < width; ++k)
            sum += AbsoluteDifference(a[h + k], b[h + k]);
    return sum;
}

void CrossFade(const int16_t* fadingOut, const int16_t* fadingIn, const uint16_t* falling,
               const uint16_t* rising, uint32_t frames, int channels, int16_t* dst)
{
    for (uint32_t i = 0; i < frames; ++i) {
        const int32_t down = falling[i];
        const int32_t up = rising[i];
        for (int c = 0; c < channels; ++c) {
            const uint32_t s = i * uint32_t(channels) + uint32_t(c);
            dst[s] = int16_t((int32_t(fadingOut[s]) * down + int32_t(fadingIn[s]) * up) >> 16);
        }
    }
}
