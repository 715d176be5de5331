#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What the tests of long copies compare against.

// Bytes that do not repeat every 256, so that a piece copied from the wrong
// offset shows.
inline std::vector<uint8_t> Scrambled(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t((i * 2654435761u) >> 13);
    return bytes;
}

// The reports of one copied piece: every 8192 bytes of [0, length), on from
// `base`.
inline std::vector<uint32_t> CopyReports(uint32_t base, uint64_t length)
{
    std::vector<uint32_t> positions;
    for (uint64_t at = 0; at < length; at += 8192)
        positions.push_back(uint32_t(base + at / 100));
    return positions;
}
