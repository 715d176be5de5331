#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/FileMapping.h"
#include "platform/LargeBuffer.h"

// The peak blocks of a whole work file, summarised by a few threads while
// the caller writes them out and reports its progress: on the one thread,
// the reports took about as long as the summary, and each waited for the
// other.
//
// The file is read in pieces of PIECE_BLOCKS blocks, handed out in file
// order, so the pieces finish roughly in order and the caller can go on
// from the start of the file while the rest is still being read; a caller
// that would wait summarises pieces of its own meanwhile. The frames come
// through reads into a small buffer, not through the mapping: the first
// touch of each page of a fresh mapping faults, and those faults cost
// several times the summary itself.
class PeakSummary {
public:
    // Summarises blocks `first` to `last` - 1 into `out` from `frames`, the
    // frames from 32 (`first` - 1) to 32 (`last` - 1), both included.
    using Summarise = void (*)(const uint8_t* frames, uint64_t first, uint64_t last, uint8_t* out);

    struct Layout {
        uint64_t frameBytes;
        uint64_t blockBytes; // of the summary
        Summarise summarise;
    };

    static constexpr uint64_t FRAMES_PER_BLOCK = 32;
    // 256 KiB of 16-bit stereo: one read, which stays in the core's cache.
    static constexpr uint64_t PIECE_BLOCKS = 2048;

    // Starts summarising blocks 1 to `blocks` of the PCM data open as `pcm`;
    // the handle must stay open as long as this object. `helpers` threads
    // share the work with the caller.
    PeakSummary(platform::FileHandle pcm, uint64_t blocks, const Layout& layout, unsigned helpers);
    // Stops the helpers, which finish only the piece each is on.
    ~PeakSummary();
    PeakSummary(const PeakSummary&) = delete;
    PeakSummary& operator=(const PeakSummary&) = delete;

    // The summary from block 1 on, once blocks 1 to `last` are in it; null
    // when a read failed (the last error then tells why).
    const uint8_t* Through(uint64_t last);

private:
    void Help();
    // Claims the next piece not yet claimed and summarises it; false when
    // none is left or a read failed.
    bool SummariseNext(std::unique_ptr<uint8_t[]>* frames);
    void Finish(uint64_t piece, int error);

    const platform::FileHandle pcm;
    const uint64_t blocks;
    const Layout layout;
    const uint64_t pieces;
    // An hour's summary is 20 MB, written once as the pieces finish.
    const platform::LargeBuffer bytes;
    std::atomic<uint64_t> nextPiece{0};
    std::atomic<bool> stopping{false};
    std::mutex lock;
    std::condition_variable finished;
    std::vector<bool> done;   // by piece, under `lock`
    int failure = 0;          // the first failed read's error, under `lock`
    std::unique_ptr<uint8_t[]> ownFrames; // the caller's read buffer
    std::vector<std::thread> threads;
};
