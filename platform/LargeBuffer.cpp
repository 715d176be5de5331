#include "LargeBuffer.h"

#include <sys/mman.h>

#include <new>

namespace platform {

namespace {

size_t RoundedUp(size_t bytes, size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

LargeBuffer::LargeBuffer(size_t bytes)
{
    mappedBytes = RoundedUp(bytes == 0 ? 1 : bytes, kHugePageBytes);
    const size_t asked = mappedBytes + kHugePageBytes;
    void* mapping = mmap(nullptr, asked, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    // Only the aligned middle is kept.
    auto* const start = static_cast<uint8_t*>(mapping);
    data = reinterpret_cast<uint8_t*>(RoundedUp(reinterpret_cast<uintptr_t>(start), kHugePageBytes));
    const size_t head = size_t(data - start);
    if (head != 0)
        munmap(start, head);
    if (const size_t tail = asked - head - mappedBytes; tail != 0)
        munmap(data + mappedBytes, tail);
    // A system without huge pages refuses the advice; the buffer works the same.
    madvise(data, mappedBytes, MADV_HUGEPAGE);
}

LargeBuffer::~LargeBuffer()
{
    munmap(data, mappedBytes);
}

} // namespace platform
