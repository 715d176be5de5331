#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// Reads a fuzz input as a stream of choices. Past the end every read gives
// 0, so a short input still decodes to a valid (short) sequence of calls.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}

    bool Done() const { return m_nPos >= m_nSize; }

    uint8_t Byte() { return m_nPos < m_nSize ? m_pData[m_nPos++] : 0; }

    uint32_t U32()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | Byte();
        return value;
    }

    // A number in [0, n).
    uint32_t Below(uint32_t n) { return n ? U32() % n : 0; }

    // A count up to `max` that leans to small numbers and the edges.
    uint32_t Count(uint32_t max)
    {
        switch (Byte() % 8) {
        case 0: return 0;
        case 1: return max;
        case 2: return U32();
        case 3: return Below(max + 1);
        default: return Below(max < 64 ? max + 1 : 65);
        }
    }

    // A float that is often one of the values that break arithmetic.
    float Float()
    {
        static constexpr float kEdges[] = {
            0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 2.0f, 0.01f, 100.0f, 1e-6f, 1e-30f, 1e6f, 1e30f, 4294967296.0f,
            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
            std::numeric_limits<float>::quiet_NaN()};
        const uint8_t how = Byte();
        if (how < 96)
            return kEdges[how % (sizeof kEdges / sizeof kEdges[0])];
        if (how < 192)
            return float(Byte()) / 16.0f;
        const uint32_t bits = U32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // Fills `size` bytes of a record with floats from the input.
    void Record(void* record, size_t size)
    {
        auto* bytes = static_cast<uint8_t*>(record);
        for (size_t at = 0; at + sizeof(float) <= size; at += sizeof(float)) {
            const float value = Float();
            std::memcpy(bytes + at, &value, sizeof value);
        }
    }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
};
