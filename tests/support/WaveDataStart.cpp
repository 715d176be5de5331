/*
 * Hops from one chunk header to the next by its little-endian size until the data tag or the end.
 */
#include "WaveDataStart.h"

#include <cstring>

size_t WaveDataStart(const std::vector<uint8_t>& wave)
{
    size_t at = 12;
    while (at + 8 <= wave.size()) {
        const uint32_t size = uint32_t(wave[at + 4]) | uint32_t(wave[at + 5]) << 8 | uint32_t(wave[at + 6]) << 16 |
                              uint32_t(wave[at + 7]) << 24;
        if (std::memcmp(wave.data() + at, "data", 4) == 0)
            return at + 8;
        // Chunks are padded to even length: size 5 advances 14 bytes.
        at += 8 + size_t(size) + (size & 1);
    }
    return wave.size();
}
