/*
 * Derives damaged files from a good one: input bytes choose the damage, or fixed tables give the
 * places to cut and flip.
 */
#include "FixtureMutation.h"

#include <algorithm>

std::vector<uint8_t> MutateFixture(const std::vector<uint8_t>& fixture, const uint8_t* data, size_t size)
{
    if (size == 0)
        return fixture;
    std::vector<uint8_t> file(fixture);
    const uint8_t* rest = data + 1;
    const size_t restSize = size - 1;
    switch (data[0] % 4) {
    case 0:
        return std::vector<uint8_t>(rest, rest + restSize);
    case 1: {
        uint32_t cut = 0;
        for (size_t i = 0; i < 4 && i < restSize; ++i)
            cut = cut << 8 | rest[i];
        // The modulus is one more than the size, so the cut runs from nothing to the whole file
        // and never grows it.
        file.resize(cut % (file.size() + 1));
        return file;
    }
    case 2:
        for (size_t i = 0; i + 2 < restSize && !file.empty(); i += 3) {
            // Scales the position to the file: of 1000 bytes, 0x8000 picks byte 500 and 0xFFFF
            // byte 999, so the index stays inside.
            const size_t at = size_t(rest[i] << 8 | rest[i + 1]) * file.size() / 65536;
            // A zero mask would leave the byte as it was, so 0xFF takes its place.
            file[at] ^= rest[i + 2] ? rest[i + 2] : 0xFF;
        }
        return file;
    default: {
        const size_t at = restSize > 0 ? size_t(rest[0]) * file.size() / 256 : 0;
        file.insert(file.begin() + ptrdiff_t(at), rest, rest + restSize);
        return file;
    }
    }
}

std::vector<size_t> CutLengths(size_t n)
{
    std::vector<size_t> lengths = {0, 1, 4, 12, 30, 44, 58, 100, 200, n / 8, n / 3, n / 2, n - n / 10, n - 1};
    // For an empty file n - 1 wraps to the largest size_t, and this filter drops it with the other
    // lengths that cut nothing.
    lengths.erase(std::remove_if(lengths.begin(), lengths.end(), [n](size_t length) { return length >= n; }),
                  lengths.end());
    return lengths;
}

std::vector<size_t> FlipPositions(size_t n)
{
    std::vector<size_t> positions = {0, 3, 8, 16, 22, 24, 28, 34, 40, 45, 60, 80, 120, 300, 1000,
                                     n / 4, n / 2, 3 * n / 4, n - 2};
    positions.erase(std::remove_if(positions.begin(), positions.end(), [n](size_t at) { return at >= n; }),
                    positions.end());
    return positions;
}
