#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/FileMapping.h"

// One long copy from file to file, shared among threads a chunk at a time.
// Writes into one file take turns on its lock, and each moves its bytes
// while holding it; a copy through a buffer first reads outside the lock,
// so a second thread reads its next block while the first writes. A cut of
// an hour-long document moves hundreds of megabytes that way. The owner
// learns how much of the range is written from its start without a gap, so
// it can report progress and stop as it would during a single copy.
class ParallelCopy {
public:
    // Whether a copy of `length` bytes between these offsets gains from the
    // threads: one long enough that goes through a buffer.
    static bool Worthwhile(uint64_t offset, uint64_t sourceOffset, uint64_t length);
    // Where a call into the kernel that copies from `done` should end: on the
    // next megabyte of the destination (at `offset`), or at `length`. A copy
    // through a buffer fills such megabytes whole, where a call ending inside
    // one would cost a second read and write of its last page.
    static uint64_t CallEnd(uint64_t done, uint64_t offset, uint64_t length);

    ParallelCopy(platform::FileHandle destination, uint64_t offset, platform::FileHandle source,
                 uint64_t sourceOffset, uint64_t length);
    ~ParallelCopy();
    ParallelCopy(const ParallelCopy&) = delete;
    ParallelCopy& operator=(const ParallelCopy&) = delete;

    // Waits until at least `bytes` from the start are written, or a copy
    // failed, and returns how many are. Fewer than asked means the copy
    // failed, with its system error left as the calling thread's last one.
    uint64_t WaitFor(uint64_t bytes);

private:
    uint64_t ChunkStart(uint64_t chunk) const;
    void Work();
    bool CopyChunk(uint64_t chunk);
    // Called under `lock`.
    uint64_t Written();

    const platform::FileHandle destination;
    const uint64_t offset;
    const platform::FileHandle source;
    const uint64_t sourceOffset;
    const uint64_t length;
    const uint64_t chunks;

    std::mutex lock;
    std::condition_variable progressed;
    // Under `lock`: the bytes written of each chunk, the next chunk to hand
    // out, the first chunk not yet whole, and the first failure's error.
    std::vector<uint64_t> chunkDone;
    uint64_t nextChunk = 0;
    uint64_t firstOpen = 0;
    bool failed = false;
    int failure = 0;
    bool stopping = false;

    std::vector<std::thread> threads;
};
