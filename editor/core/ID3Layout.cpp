/*
 * Decides from a file's first ten bytes, its length and the start of its last 128 bytes where the
 * tags end and the audio lies. Probe does the reading and Of the deciding, so Of needs no file.
 */
#include "ID3Layout.h"

#include <cstring>

namespace {

bool ReadAt(platform::File& file, uint64_t offset, uint8_t* buffer, size_t count, size_t* got)
{
    return file.Seek(offset) && file.Read(buffer, count, got);
}

} // namespace

uint64_t ID3Layout::SevenBitValue(const uint8_t* bytes)
{
    uint64_t value = 0;
    // The top bit of each byte is ignored: 00 00 02 01 gives 2 * 128 + 1 = 257.
    for (int i = 0; i < 4; ++i)
        value = (value << 7) | (bytes[i] & 0x7F);
    return value;
}

ID3Layout ID3Layout::Of(const uint8_t* head, size_t headSize, uint64_t length, bool tailIsTag)
{
    ID3Layout layout;
    layout.hasV1 = tailIsTag && length >= kV1Bytes;
    layout.audioEnd = layout.hasV1 ? length - kV1Bytes : length;
    if (headSize >= kV2HeaderBytes && std::memcmp(head, "ID3", 3) == 0 && head[3] >= 2 && head[3] <= 4) {
        const uint64_t end = kV2HeaderBytes + SevenBitValue(head + 6);
        if (end <= length) {
            layout.v2Version = head[3];
            layout.v2Flags = head[5];
            layout.v2End = end;
        }
    }
    // Version 2 and 4 tags leave audioStart at 0, so a rewrite copies them along with the audio.
    if (layout.v2Version == 3)
        layout.audioStart = layout.v2End < layout.audioEnd ? layout.v2End : layout.audioEnd;
    return layout;
}

bool ID3Layout::Probe(platform::File& file, ID3Layout* layout)
{
    uint64_t length = 0;
    uint8_t head[kV2HeaderBytes] = {};
    size_t headSize = 0;
    if (!file.Size(&length) || !ReadAt(file, 0, head, sizeof head, &headSize))
        return false;
    uint8_t tail[3] = {};
    size_t tailSize = 0;
    // Below 128 bytes the unsigned subtraction would wrap, so the tail is not read.
    if (length >= kV1Bytes && !ReadAt(file, length - kV1Bytes, tail, sizeof tail, &tailSize))
        return false;
    const bool tailIsTag = tailSize == sizeof tail && std::memcmp(tail, "TAG", 3) == 0;
    *layout = Of(head, headSize, length, tailIsTag);
    return true;
}
