#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// A long copy run on a thread of its own while the caller's thread reports
// how far it has come. The reports pump the program's window messages and
// repaint its progress window; made between the copy's blocks, they held
// the copy up by a fifth.
class BackgroundCopy {
public:
    // Copies the next piece and adds its bytes to `done`; false when it
    // fails (errno telling why).
    using Step = std::function<bool(uint64_t* done)>;

    // Runs `step` until `total` bytes are done, or it fails, or Stop().
    BackgroundCopy(uint64_t total, Step step);
    // Stops after the piece being copied.
    ~BackgroundCopy();
    BackgroundCopy(const BackgroundCopy&) = delete;
    BackgroundCopy& operator=(const BackgroundCopy&) = delete;

    // Waits until `target` bytes are done or the copy has ended; the bytes
    // done.
    uint64_t WaitFor(uint64_t target);
    bool Ended();
    // Once ended: whether every byte was copied; when not, errno holds the
    // failed step's reason.
    bool Succeeded();
    void Stop();

private:
    void Run();

    const uint64_t total;
    const Step step;
    uint64_t done = 0;     // under `lock`
    uint64_t wanted = 0;   // what the waiter waits for, under `lock`
    bool ended = false;    // under `lock`
    bool stopping = false; // under `lock`
    int failure = 0;       // the failed step's errno, under `lock`
    std::mutex lock;
    std::condition_variable changed;
    std::thread worker;
};
