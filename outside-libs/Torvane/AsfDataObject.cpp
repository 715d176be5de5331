/*
 * Compares the size an ASF data object declares with the bytes the file has left after the header
 * object, using positioned reads that leave the descriptor's own offset where it was.
 */
#include "AsfDataObject.h"

#include <unistd.h>

namespace {

// Every object starts with a 16-byte GUID and a 64-bit size.
constexpr int kObjectHead = 24;

bool ReadObjectSize(int descriptor, uint64_t offset, uint64_t* size)
{
    unsigned char head[kObjectHead];
    if (::pread(descriptor, head, sizeof head, off_t(offset)) != ssize_t(sizeof head))
        return false;
    *size = 0;
    // The size is little-endian, so the bytes are taken from the last down: 00 10 followed by six
    // zeros gives 4096.
    for (int i = 7; i >= 0; --i)
        *size = *size << 8 | head[16 + i];
    return true;
}

} // namespace

bool AsfDataObjectIsWhole(int descriptor, uint64_t fileSize)
{
    uint64_t headerSize = 0;
    uint64_t dataSize = 0;
    if (!ReadObjectSize(descriptor, 0, &headerSize) || headerSize >= fileSize ||
        !ReadObjectSize(descriptor, headerSize, &dataSize))
        return true;
    // The subtraction cannot wrap, because a header size of fileSize or more has already returned.
    return dataSize == 0 || dataSize <= fileSize - headerSize;
}
