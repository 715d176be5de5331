#include "SampleQueue.h"

#include <algorithm>

#include "SampleMath.h"

bool CSampleQueue::Append(const int16_t* samples, uint32_t count)
{
    const uint64_t needed = uint64_t(m_nCount) + count;
    // A block that fits exactly needs no new storage: the equalizer's
    // output queue takes one hop at a time into room for one hop.
    if (m_Samples.size() - m_nCount < count) {
        const uint64_t capacity = (needed + 1023) / 1024 * 1024;
        std::vector<int16_t> grown;
        if (capacity > UINT32_MAX || !AllocateZeroed(grown, size_t(capacity)))
            return false;
        std::copy(m_Samples.begin(), m_Samples.begin() + m_nCount, grown.begin());
        m_Samples.swap(grown);
    }
    std::copy_n(samples, count, m_Samples.begin() + m_nCount);
    m_nCount += count;
    return true;
}

void CSampleQueue::Drop(uint32_t count)
{
    const uint32_t dropped = std::min(count, m_nCount);
    std::copy(m_Samples.begin() + dropped, m_Samples.begin() + m_nCount, m_Samples.begin());
    m_nCount -= dropped;
}
