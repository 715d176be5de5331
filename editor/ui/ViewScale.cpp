/*
 * Converts between pixels, work-file offsets and peak offsets by proportion. The conversions share
 * Ratio, which truncates, and then clamp to their range; those that yield offsets finish with
 * AlignDown.
 */
#include "ViewScale.h"

#include <algorithm>

uint64_t ViewScale::Ratio(uint64_t position, uint64_t numerator, uint64_t denominator)
{
    if (denominator == 0)
        return 0;
    // Both factors are below 2^32, so the product cannot overflow.
    return position * numerator / denominator;
}

uint32_t ViewScale::AlignDown(uint64_t value, uint32_t align)
{
    // Clamped before narrowing, so a value beyond 32 bits becomes UINT32_MAX instead of wrapping.
    const auto clamped = uint32_t(std::min<uint64_t>(value, UINT32_MAX));
    return align > 1 ? clamped - clamped % align : clamped;
}

uint32_t ViewScale::PixelToOffset(int pixel, int width, uint32_t viewStart, uint32_t viewLength, uint32_t limit,
                                  uint32_t align)
{
    const auto along = uint64_t(std::max(pixel, 0));
    const uint64_t offset = uint64_t(viewStart) + Ratio(along, viewLength, uint64_t(std::max(width, 0)));
    // The limit comes first, as aligning can only lower the value. Pixel 10 of 100 over 505 bytes
    // from 1000 gives 1050, or 1048 with an alignment of 4.
    return AlignDown(std::min<uint64_t>(offset, limit), align);
}

uint32_t ViewScale::ByteToPeak(uint32_t position, uint32_t dataLength, uint32_t peakTotal, uint32_t peakAlign)
{
    const uint64_t peak = Ratio(std::min(position, dataLength), peakTotal, dataLength);
    return AlignDown(std::min<uint64_t>(peak, peakTotal), peakAlign);
}

int ViewScale::OffsetToPixel(uint32_t position, uint32_t viewStart, uint32_t viewEnd, int width)
{
    if (position < viewStart)
        return -1;
    if (position > viewEnd)
        return width + 1;
    // The returns above keep both subtractions from wrapping. A position at viewEnd gives width,
    // or 0 in a view of no length.
    const uint64_t pixel = Ratio(position - viewStart, uint64_t(std::max(width, 0)), viewEnd - viewStart);
    return int(std::min<uint64_t>(pixel, uint64_t(std::max(width, 0))));
}

int ViewScale::Percent(uint32_t position, uint32_t total)
{
    return int(std::min<uint64_t>(Ratio(position, 100, total), 100));
}
