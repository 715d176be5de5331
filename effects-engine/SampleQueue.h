#pragma once

#include <cstdint>
#include <vector>

// A queue of 16-bit samples that carries a channel's stream across calls.
// It grows in steps of 1024 samples, so a steady stream stops reallocating
// after the first calls.
class CSampleQueue {
public:
    // False, with the queue unchanged, when it could not grow.
    bool Append(const int16_t* samples, uint32_t count);
    // Removes min(count, Count()) samples from the front.
    void Drop(uint32_t count);
    void Clear() { m_nCount = 0; }
    uint32_t Count() const { return m_nCount; }
    const int16_t* Data() const { return m_Samples.data(); }

private:
    std::vector<int16_t> m_Samples;
    uint32_t m_nCount = 0;
};
