#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

// The library's 16-bit clamp: -32768 never comes out, so a result and its
// negation always both fit.
inline int ClampToInt16(int value)
{
    if (value > 32767)
        return 32767;
    if (value < -32767)
        return -32767;
    return value;
}

// trunc(value) clamped as above, without the undefined conversion of a
// float that an int cannot hold; NaN becomes 0. Written without branches
// so that loops over it can use vector instructions.
inline int16_t TruncToInt16(float value)
{
    value = value == value ? value : 0.0f;
    value = std::min(std::max(value, -32767.0f), 32767.0f);
    return static_cast<int16_t>(static_cast<int>(value));
}

// Replaces the buffer by count zeroed elements; false, with the buffer
// empty, when the memory cannot be had.
template <class T>
bool AllocateZeroed(std::vector<T>& buffer, size_t count)
{
    try {
        std::vector<T>(count).swap(buffer);
        return true;
    } catch (const std::bad_alloc&) {
        std::vector<T>().swap(buffer);
        return false;
    }
}

// Grows the buffer to count elements, keeping what it holds and zeroing the
// rest; false, with the buffer unchanged, when the memory cannot be had.
template <class T>
bool GrowKeeping(std::vector<T>& buffer, size_t count)
{
    if (buffer.size() >= count)
        return true;
    try {
        buffer.resize(count);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
