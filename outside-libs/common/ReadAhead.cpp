/*
 * Two buffers pass between a reader thread, which fills them in turn, and the caller, which takes
 * them in the same order through Next(). A nonzero filled length hands a buffer to the caller; the
 * following call zeroes it and hands the buffer back. One mutex guards this exchange, and one
 * condition variable wakes either side.
 */
#include "ReadAhead.h"

#include <algorithm>
#include <cerrno>

ReadAhead::ReadAhead(uint64_t total, size_t blockBytes, Read read)
    : total(total), blockBytes(blockBytes), read(std::move(read))
{
    const size_t first = size_t(std::min<uint64_t>(total, blockBytes));
    for (std::unique_ptr<uint8_t[]>& buffer : buffers)
        buffer = std::make_unique_for_overwrite<uint8_t[]>(first);
    reader = std::thread([this] { ReadAll(); });
}

ReadAhead::~ReadAhead()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    changed.notify_all();
    reader.join();
}

void ReadAhead::ReadAll()
{
    int slot = 0;
    for (uint64_t done = 0; done < total; slot ^= 1) {
        {
            std::unique_lock<std::mutex> guard(lock);
            changed.wait(guard, [&] { return stopping || (filled[slot] == 0 && taking != slot); });
            if (stopping)
                return;
        }
        const size_t bytes = size_t(std::min<uint64_t>(total - done, blockBytes));
        errno = 0;
        // Read without the lock: this buffer is neither filled nor taken, so the caller does not
        // touch it meanwhile.
        const bool ok = read(buffers[slot].get(), bytes);
        const int error = errno;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (!ok) {
                failed = true;
                failure = error;
            } else {
                filled[slot] = bytes;
            }
        }
        changed.notify_all();
        if (!ok)
            return;
        done += bytes;
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        finished = true;
    }
    changed.notify_all();
}

const uint8_t* ReadAhead::Next(size_t* bytes)
{
    std::unique_lock<std::mutex> guard(lock);
    if (taking >= 0) {
        filled[taking] = 0;
        taking = -1;
        changed.notify_all();
    }
    changed.wait(guard, [&] { return failed || finished || filled[next] > 0; });
    // Blocks read before a failure are still handed out first; after a full read errno becomes 0
    // here.
    if (filled[next] == 0) {
        *bytes = 0;
        errno = failure;
        return nullptr;
    }
    taking = next;
    next ^= 1;
    *bytes = filled[taking];
    return buffers[taking].get();
}
