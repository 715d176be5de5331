#include "ParallelCopy.h"

#include <algorithm>

#include "platform/LastError.h"

namespace {

constexpr uint64_t CALL_BYTES = 1 << 20;
// Small enough that each thread gets several, large enough that the
// threads seldom meet over the lock.
constexpr uint64_t CHUNK_BYTES = 8 * CALL_BYTES;
// One reads while the other writes; a third would only wait for the lock.
constexpr unsigned MOST_THREADS = 2;

unsigned Threads()
{
    return std::min(std::thread::hardware_concurrency(), MOST_THREADS);
}

} // namespace

bool ParallelCopy::Worthwhile(uint64_t offset, uint64_t sourceOffset, uint64_t length)
{
    return length >= 2 * CHUNK_BYTES && !platform::CopiesInKernel(offset, sourceOffset) && Threads() > 1;
}

uint64_t ParallelCopy::CallEnd(uint64_t done, uint64_t offset, uint64_t length)
{
    return std::min(done + CALL_BYTES - (offset + done) % CALL_BYTES, length);
}

// Chunks end on the destination's chunk boundaries, so each call within one
// still ends on a megabyte of the destination.
ParallelCopy::ParallelCopy(platform::FileHandle to, uint64_t at, platform::FileHandle from, uint64_t fromAt,
                           uint64_t bytes)
    : destination(to), offset(at), source(from), sourceOffset(fromAt), length(bytes),
      chunks((at % CHUNK_BYTES + bytes + CHUNK_BYTES - 1) / CHUNK_BYTES), chunkDone(chunks, 0)
{
    for (unsigned thread = 0; thread < Threads() && thread < chunks; ++thread)
        threads.emplace_back(&ParallelCopy::Work, this);
}

// A copy given up before its end stops each thread after its current call.
ParallelCopy::~ParallelCopy()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    for (std::thread& thread : threads)
        thread.join();
}

uint64_t ParallelCopy::WaitFor(uint64_t bytes)
{
    std::unique_lock<std::mutex> guard(lock);
    progressed.wait(guard, [&] { return failed || Written() >= std::min(bytes, length); });
    const uint64_t written = Written();
    if (written < bytes)
        platform::SetLastSystemError(failure);
    return written;
}

uint64_t ParallelCopy::ChunkStart(uint64_t chunk) const
{
    return chunk == 0 ? 0 : std::min(chunk * CHUNK_BYTES - offset % CHUNK_BYTES, length);
}

void ParallelCopy::Work()
{
    for (;;) {
        uint64_t chunk = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (stopping || failed || nextChunk == chunks)
                return;
            chunk = nextChunk++;
        }
        if (!CopyChunk(chunk))
            return;
    }
}

bool ParallelCopy::CopyChunk(uint64_t chunk)
{
    const uint64_t start = ChunkStart(chunk);
    const uint64_t end = ChunkStart(chunk + 1);
    for (uint64_t done = start; done < end;) {
        const uint64_t to = CallEnd(done, offset, end);
        const bool copied
            = platform::CopyExclusiveFile(destination, offset + done, source, sourceOffset + done, to - done);
        const int error = copied ? 0 : platform::GetLastSystemError();
        bool goOn = false;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (copied)
                chunkDone[chunk] = to - start;
            else if (!failed)
                failure = error;
            failed = failed || !copied;
            goOn = !failed && !stopping;
        }
        progressed.notify_all();
        if (!goOn)
            return false;
        done = to;
    }
    return true;
}

uint64_t ParallelCopy::Written()
{
    while (firstOpen < chunks && ChunkStart(firstOpen) + chunkDone[firstOpen] == ChunkStart(firstOpen + 1))
        ++firstOpen;
    return firstOpen == chunks ? length : ChunkStart(firstOpen) + chunkDone[firstOpen];
}
