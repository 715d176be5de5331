#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Numbers stored low byte first, as ASF and Ogg Vorbis keep them, `width`
// bytes wide (up to 8).

inline uint64_t ReadLittleEndian(const uint8_t* at, size_t width)
{
    uint64_t value = 0;
    for (size_t i = width; i-- > 0;)
        value = value << 8 | at[i];
    return value;
}

inline void WriteLittleEndian(uint8_t* at, uint64_t value, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

inline void AppendLittleEndian(std::vector<uint8_t>& out, uint64_t value, size_t width)
{
    out.resize(out.size() + width);
    WriteLittleEndian(out.data() + out.size() - width, value, width);
}
