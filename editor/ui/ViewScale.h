#pragma once

#include <cstdint>

// The arithmetic behind the view's positions: wave-area pixels, byte
// offsets into the work file and byte offsets into the peak file. Every
// product is taken in 64 bits, so nothing is lost for files of any length;
// a ratio over a length of 0 is 0; every result lands inside its data and
// on its alignment.
class ViewScale {
public:
    // position * numerator / denominator, truncated; 0 when denominator is 0.
    static uint64_t Ratio(uint64_t position, uint64_t numerator, uint64_t denominator);
    // `value` rounded down to a multiple of `align` (none for 0 or 1).
    static uint32_t AlignDown(uint64_t value, uint32_t align);

    // The offset under wave-area pixel `pixel` of a view of `viewLength`
    // bytes from `viewStart` drawn `width` pixels wide, never beyond `limit`.
    static uint32_t PixelToOffset(int pixel, int width, uint32_t viewStart, uint32_t viewLength, uint32_t limit,
                                  uint32_t align);
    // The peak offset matching byte offset `position`, never beyond `peakTotal`.
    static uint32_t ByteToPeak(uint32_t position, uint32_t dataLength, uint32_t peakTotal, uint32_t peakAlign);
    // The wave-area pixel of byte offset `position`: -1 before the view,
    // width + 1 after it, else 0..width.
    static int OffsetToPixel(uint32_t position, uint32_t viewStart, uint32_t viewEnd, int width);
    // `position` as a whole percentage of `total` (0 for no total).
    static int Percent(uint32_t position, uint32_t total);
};
