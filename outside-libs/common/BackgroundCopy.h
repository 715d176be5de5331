#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A long copy run on threads of its own while the caller's thread reports
// how far it has come. The reports pump the program's window messages and
// repaint its progress window; made between the copy's blocks, they held
// the copy up by a fifth.
class BackgroundCopy {
public:
    // Copies the piece of `count` bytes that starts `at` bytes into the
    // copy; false when it fails (errno telling why).
    using Step = std::function<bool(uint64_t at, uint64_t count)>;

    // Runs `step` over `total` bytes, piece by piece of `pieceBytes` (the
    // last may be shorter), until every piece is done, or one fails, or
    // Stop(). On one thread the pieces go in order; on more, side by side.
    BackgroundCopy(uint64_t total, uint64_t pieceBytes, Step step, unsigned threads = 1);
    // Stops after the pieces being copied.
    ~BackgroundCopy();
    BackgroundCopy(const BackgroundCopy&) = delete;
    BackgroundCopy& operator=(const BackgroundCopy&) = delete;

    // Waits until `target` bytes are done or the copy has ended; the bytes
    // done, counted from the start up to the first piece not yet done.
    uint64_t WaitFor(uint64_t target);
    bool Ended();
    // Once ended: whether every byte was copied; when not, errno holds the
    // failed step's reason.
    bool Succeeded();
    void Stop();

private:
    void Run();
    bool Next(uint64_t* piece);
    void Finish(uint64_t piece, bool ok, int error);

    const uint64_t total;
    const uint64_t pieceBytes;
    const uint64_t pieces;
    const Step step;
    const unsigned threadCount;
    // Under `lock`.
    std::vector<bool> finished;
    uint64_t nextPiece = 0;
    uint64_t done = 0;     // the bytes of the pieces done from the start
    uint64_t wanted = 0;   // what the waiter waits for
    unsigned running = 0;  // threads not yet out of Run()
    bool ended = false;
    bool stopping = false;
    bool failed = false;
    int failure = 0;       // the failed step's errno
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::thread> workers;
};
