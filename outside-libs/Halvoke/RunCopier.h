#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

class ReplacementFile;

// Copies runs of a file's bytes into a replacement on a thread of its own,
// in the order they are queued, so the kernel copies one run while the
// caller checks the next. Whatever the caller writes into the replacement
// itself must wait for the queue to empty (Drain), to keep the order.
class RunCopier {
public:
    RunCopier(ReplacementFile& target, int source);
    // Stops at the run being copied; the rest is dropped.
    ~RunCopier();
    RunCopier(const RunCopier&) = delete;
    RunCopier& operator=(const RunCopier&) = delete;

    // Bytes `from`..`to` of the source; false once a copy has failed.
    bool Queue(uint64_t from, uint64_t to);
    // Waits until every queued run is copied; false when one failed.
    bool Drain();

private:
    void Work();

    ReplacementFile& target;
    const int source;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::pair<uint64_t, uint64_t>> runs;
    bool copying = false;
    bool failed = false;
    bool stopping = false;
    std::thread worker;
};
