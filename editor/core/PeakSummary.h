#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/File.h"
#include "platform/FileMapping.h"

// The peak blocks of a whole work file, summarised and written into the peak
// file by a few threads while the caller reports its progress: on the one
// thread, the reports took about as long as the summary, and each waited for
// the other.
//
// The file is read in pieces of PIECE_BLOCKS blocks, handed out in file
// order, so the pieces finish roughly in order and the caller can go on
// from the start of the file while the rest is still being read; a caller
// that would wait summarises pieces of its own meanwhile. The frames come
// through reads of READ_BLOCKS blocks into a small buffer, not through the
// mapping: the first touch of each page of a fresh mapping faults, and
// those faults cost several times the summary itself. Each piece's blocks
// go straight to their place in the peak file: gathered in memory first,
// an hour's 20 MB of fresh pages, then copied out by the caller alone,
// took longer than the whole summary.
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
    static constexpr uint64_t READ_BLOCKS = 2048;
    // Each piece's summary is one write. The file system lets one write into
    // a file at a time, and with a write for every read the threads spent
    // much of their time waiting on each other.
    static constexpr uint64_t PIECE_BLOCKS = 8 * READ_BLOCKS;

    // Starts summarising blocks 1 to `blocks` of the PCM data open as `pcm`
    // into `peaks`, block j at (j - 1) blocks from its start; both files must
    // stay open as long as this object. `helpers` threads share the work
    // with the caller.
    PeakSummary(platform::FileHandle pcm, platform::File* peaks, uint64_t blocks, const Layout& layout,
                unsigned helpers);
    // Stops the helpers, which finish only the piece each is on. Pieces
    // past the last one asked for may be in the file already.
    ~PeakSummary();
    PeakSummary(const PeakSummary&) = delete;
    PeakSummary& operator=(const PeakSummary&) = delete;

    // Whether blocks 1 to `last` are in the peak file; false when a read or
    // a write failed (the last error then tells why, WriteFailed() which).
    bool Through(uint64_t last);
    bool WriteFailed() const { return failedWrite; }

private:
    void Help();
    // Claims the next piece not yet claimed, summarises and writes it; false
    // when none is left or a read or a write failed.
    bool SummariseNext(std::unique_ptr<uint8_t[]>* buffer);
    // Ends a piece: `error` 0 when it is in the file.
    void Finish(uint64_t piece, int error, bool writing);
    bool Failed();

    const platform::FileHandle pcm;
    platform::File* const peaks;
    const uint64_t blocks;
    const Layout layout;
    const uint64_t pieces;
    const uint64_t frameBufferBytes;
    std::atomic<uint64_t> nextPiece{0};
    std::atomic<bool> stopping{false};
    std::mutex lock;
    std::condition_variable finished;
    std::vector<bool> done;   // by piece, under `lock`
    int failure = 0;          // the first failure's error, under `lock`
    bool failedWrite = false; // whether `failure` came from a write, set with it
    std::unique_ptr<uint8_t[]> ownBuffer; // the caller's frames and summary
    std::vector<std::thread> threads;
};
