#include "PeakSummary.h"

#include <algorithm>
#include <cerrno>

#include "platform/LastError.h"

PeakSummary::PeakSummary(platform::FileHandle file, uint64_t blockCount, const Layout& format, unsigned helpers)
    : pcm(file), blocks(blockCount), layout(format), pieces((blockCount + PIECE_BLOCKS - 1) / PIECE_BLOCKS),
      bytes(blockCount * format.blockBytes), done(pieces, false)
{
    for (unsigned helper = 0; helper < helpers && helper < pieces; ++helper)
        threads.emplace_back(&PeakSummary::Help, this);
}

PeakSummary::~PeakSummary()
{
    stopping = true;
    for (std::thread& thread : threads)
        thread.join();
}

const uint8_t* PeakSummary::Through(uint64_t last)
{
    if (last == 0)
        return bytes.get();
    const uint64_t piece = (last - 1) / PIECE_BLOCKS;
    for (;;) {
        {
            std::unique_lock<std::mutex> guard(lock);
            if (done[piece])
                return bytes.get();
            if (failure != 0) {
                platform::SetLastSystemError(failure);
                return nullptr;
            }
        }
        if (!SummariseNext(&ownFrames))
            break;
    }
    // Every piece is claimed: the one wanted is on another thread.
    std::unique_lock<std::mutex> guard(lock);
    finished.wait(guard, [&] { return done[piece] || failure != 0; });
    if (done[piece])
        return bytes.get();
    platform::SetLastSystemError(failure);
    return nullptr;
}

void PeakSummary::Help()
{
    std::unique_ptr<uint8_t[]> frames;
    while (!stopping && SummariseNext(&frames)) {
    }
}

bool PeakSummary::SummariseNext(std::unique_ptr<uint8_t[]>* frames)
{
    const uint64_t piece = nextPiece.fetch_add(1);
    if (piece >= pieces)
        return false;
    if (!*frames)
        *frames = std::make_unique_for_overwrite<uint8_t[]>((PIECE_BLOCKS * FRAMES_PER_BLOCK + 1) * layout.frameBytes);
    const uint64_t first = 1 + piece * PIECE_BLOCKS;
    const uint64_t last = std::min(blocks + 1, first + PIECE_BLOCKS);
    const uint64_t offset = (first - 1) * FRAMES_PER_BLOCK * layout.frameBytes;
    const uint64_t length = ((last - first) * FRAMES_PER_BLOCK + 1) * layout.frameBytes;
    if (!platform::ReadExclusiveFile(pcm, offset, frames->get(), length)) {
        const int error = platform::GetLastSystemError();
        Finish(piece, error != 0 ? error : EIO);
        return false;
    }
    layout.summarise(frames->get(), first, last, bytes.get() + (first - 1) * layout.blockBytes);
    Finish(piece, 0);
    return true;
}

void PeakSummary::Finish(uint64_t piece, int error)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        if (error == 0)
            done[piece] = true;
        else if (failure == 0)
            failure = error;
    }
    finished.notify_all();
}
