#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Memory for a buffer of many megabytes that is filled once, end to end.
// It is asked of the system in huge pages where the system has them: the
// first touch of each small page is most of what such a buffer costs, and
// on some virtual machines that is ten microseconds a page, half a second
// a gigabyte. Where the system has none, the pages are the usual ones.
class LargeBuffer {
public:
    // A huge page on the machines this runs on. A buffer starts on one, so
    // that every whole huge page of it can be one.
    static constexpr size_t kHugePageBytes = size_t(2) << 20;

    // Throws std::bad_alloc when the system has no room, as new does.
    explicit LargeBuffer(size_t bytes);
    ~LargeBuffer();
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;

    uint8_t* get() const { return data; }

private:
    uint8_t* data = nullptr;
    size_t mappedBytes = 0;
};

} // namespace platform
