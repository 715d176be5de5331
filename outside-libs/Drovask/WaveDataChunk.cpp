/*
 * Walks a RIFF file's chunk headers with positioned reads, which leave the descriptor's file
 * offset alone, to find the audio data and tell whether the file is long enough to hold it.
 */
#include "WaveDataChunk.h"

#include <cstring>
#include <unistd.h>

namespace {

constexpr int kMostChunks = 4096;

uint32_t LittleEndian32(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

} // namespace

bool FindWaveDataChunk(int descriptor, uint64_t fileSize, WaveDataSpan* span)
{
    unsigned char header[12];
    if (::pread(descriptor, header, sizeof header, 0) != ssize_t(sizeof header) ||
        std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return false;
    uint64_t offset = sizeof header;
    // Each step moves at least 8 bytes on, and the count limit bounds the reads on a file made of
    // tiny chunks.
    for (int i = 0; i < kMostChunks && offset + 8 <= fileSize; ++i) {
        unsigned char chunk[8];
        if (::pread(descriptor, chunk, sizeof chunk, off_t(offset)) != ssize_t(sizeof chunk))
            return false;
        const uint32_t size = LittleEndian32(chunk + 4);
        if (std::memcmp(chunk, "data", 4) == 0) {
            span->start = offset + 8;
            span->declared = size;
            return true;
        }
        // Chunks are padded to even sizes.
        offset += 8 + uint64_t(size) + (size & 1);
    }
    return false;
}

bool WaveDataChunkIsWhole(int descriptor, uint64_t fileSize)
{
    WaveDataSpan span;
    if (!FindWaveDataChunk(descriptor, fileSize, &span))
        return true;
    // With data starting at 44 and 1000 bytes declared, a file of 1044 bytes is whole and one of
    // 1043 is cut.
    return span.declared == 0 || span.declared == 0xFFFFFFFFu || span.start + span.declared <= fileSize;
}
