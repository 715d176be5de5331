#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A source read block by block on a thread of its own, one block ahead of
// the caller: the next block is read while the caller writes this one. On
// one thread each waited for the other, and an hour of wave took half again
// as long as a copy.
class ReadAhead {
public:
    // Fills `bytes` bytes at `into` with the source's next bytes, whole, or
    // answers false (errno telling why where a call failed).
    using Read = std::function<bool(uint8_t* into, size_t bytes)>;

    // Reads `total` bytes in blocks of `blockBytes`, the last one shorter.
    ReadAhead(uint64_t total, size_t blockBytes, Read read);
    // Stops after the block being read.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next block and its length in `bytes`, valid until the next call;
    // null once every block was taken, or when a read failed (errno then
    // holds the reader's reason).
    const uint8_t* Next(size_t* bytes);

private:
    void ReadAll();

    const uint64_t total;
    const size_t blockBytes;
    const Read read;
    // Left unfilled: zeroing them first would touch every page twice.
    std::unique_ptr<uint8_t[]> buffers[2];
    size_t filled[2] = {0, 0}; // bytes in each buffer not yet taken, under `lock`
    bool failed = false;       // under `lock`
    bool finished = false;     // every block read, under `lock`
    int failure = 0;           // the failed read's errno, under `lock`
    bool stopping = false;     // under `lock`
    int taking = -1;           // the buffer the caller holds, or -1, under `lock`
    int next = 0;              // the buffer the caller takes next
    std::mutex lock;
    std::condition_variable changed;
    std::thread reader;
};
