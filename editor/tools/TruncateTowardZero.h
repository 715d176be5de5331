#pragma once

#include <cmath>
#include <cstdint>

// The kernels form their products where they are exact (in extended
// precision, or in a double when the factors are small enough) and keep the
// whole part. A gain a caller got from a damaged preset can make that
// product NaN or far beyond any sample, which no integer holds: NaN counts
// as 0 and the rest is held to the 32-bit range, so the kernel's own clamp
// still decides the sample. Both bounds are exact in every type it takes.
template <typename Real>
inline int32_t TruncateTowardZero(Real value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return int32_t(value);
}

// `value` held to low..high.
inline int32_t LimitSample(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : value > high ? high : value;
}

// A centred 8-bit result of any size as the byte the fade and the mix
// store: 128 plus `centred`, held to 1..255.
inline int32_t LimitedEightBit(int32_t centred)
{
    return LimitSample(centred, -127, 127) + 128;
}
