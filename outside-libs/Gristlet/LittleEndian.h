/*
 * Converts between integers and little-endian bytes; the append grows the vector, then uses the
 * plain write.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// ASF stores every number little-endian, in widths of 2, 4 and 8 bytes.

inline uint64_t ReadLittleEndian(const uint8_t* at, size_t width)
{
    uint64_t value = 0;
    // Starts at the highest byte: 34 12 with width 2 gives 0x12, then 0x1234.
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
