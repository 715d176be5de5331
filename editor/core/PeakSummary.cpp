/*
 * Computes peak blocks piece by piece, with helper threads and the caller running the same
 * SummariseNext. An atomic counter hands out the pieces, so no two threads share one, and each
 * thread works in its own buffer. Results meet in Finish, which records success or the first
 * failure under `lock` and wakes a caller waiting in Through. After a failure each thread stops at
 * its next check, and pieces not yet claimed may stay undone.
 */
#include "PeakSummary.h"

#include <algorithm>
#include <cerrno>

#include "platform/LastError.h"

PeakSummary::PeakSummary(platform::FileHandle file, platform::File* output, uint64_t blockCount,
                         const Layout& format, unsigned helpers)
    : pcm(file), peaks(output), blocks(blockCount), layout(format),
      pieces((blockCount + PIECE_BLOCKS - 1) / PIECE_BLOCKS),
      frameBufferBytes((READ_BLOCKS * FRAMES_PER_BLOCK + 1) * format.frameBytes), done(pieces, false)
{
    // Threads start in the body, once every member they use is built; more helpers than pieces
    // would find nothing to do.
    for (unsigned helper = 0; helper < helpers && helper < pieces; ++helper)
        threads.emplace_back(&PeakSummary::Help, this);
}

PeakSummary::~PeakSummary()
{
    stopping = true;
    for (std::thread& thread : threads)
        thread.join();
}

bool PeakSummary::Through(uint64_t last)
{
    if (last == 0)
        return true;
    // Blocks count from 1: with 16384 blocks a piece, block 16384 is in piece 0 and block 16385 in
    // piece 1.
    const uint64_t piece = (last - 1) / PIECE_BLOCKS;
    for (;;) {
        {
            std::unique_lock<std::mutex> guard(lock);
            if (done[piece])
                return true;
            if (failure != 0)
                return Failed();
        }
        if (!SummariseNext(&ownBuffer))
            break;
    }
    // Every piece is claimed: the one wanted is on another thread.
    std::unique_lock<std::mutex> guard(lock);
    // A failed piece is never marked done, so the wait must also end on `failure`.
    finished.wait(guard, [&] { return done[piece] || failure != 0; });
    return done[piece] || Failed();
}

// Called under `lock`.
bool PeakSummary::Failed()
{
    platform::SetLastSystemError(failure);
    return false;
}

void PeakSummary::Help()
{
    std::unique_ptr<uint8_t[]> buffer;
    while (!stopping && SummariseNext(&buffer)) {
    }
}

bool PeakSummary::SummariseNext(std::unique_ptr<uint8_t[]>* buffer)
{
    // The counter may run past `pieces`; such a claim is simply refused.
    const uint64_t piece = nextPiece.fetch_add(1);
    if (piece >= pieces)
        return false;
    if (!*buffer)
        *buffer = std::make_unique_for_overwrite<uint8_t[]>(frameBufferBytes + PIECE_BLOCKS * layout.blockBytes);
    // One allocation holds both the frames of a single read and, behind them, the summary of the
    // whole piece.
    uint8_t* frames = buffer->get();
    uint8_t* summary = frames + frameBufferBytes;
    const uint64_t first = 1 + piece * PIECE_BLOCKS;
    const uint64_t last = std::min(blocks + 1, first + PIECE_BLOCKS);
    bool read = true;
    for (uint64_t from = first; read && from < last; from += READ_BLOCKS) {
        const uint64_t to = std::min(last, from + READ_BLOCKS);
        const uint64_t offset = (from - 1) * FRAMES_PER_BLOCK * layout.frameBytes;
        // One frame more than the blocks span, as neighbours share their border frame: blocks 1 to
        // 2048 read frames 0 to 65536, and the next read starts at 65536 again.
        const uint64_t length = ((to - from) * FRAMES_PER_BLOCK + 1) * layout.frameBytes;
        read = platform::ReadExclusiveFile(pcm, offset, frames, length);
        if (read)
            layout.summarise(frames, from, to, summary + (from - first) * layout.blockBytes);
    }
    if (!read
        || !peaks->WriteAt((first - 1) * layout.blockBytes, summary, size_t((last - first) * layout.blockBytes))) {
        // Finish takes 0 as success, so a failure without a system error is passed as EIO; `read`
        // still true means the write failed.
        const int error = platform::GetLastSystemError();
        Finish(piece, error != 0 ? error : EIO, read);
        return false;
    }
    Finish(piece, 0, false);
    return true;
}

void PeakSummary::Finish(uint64_t piece, int error, bool writing)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        if (error == 0) {
            done[piece] = true;
        } else if (failure == 0) {
            failure = error;
            failedWrite = writing;
        }
    }
    finished.notify_all();
}
