/*
 * Runs a worker thread that takes byte ranges from a queue and copies them into the target. One
 * lock guards the queue and the flags, and one condition variable signals both new work and
 * finished copies.
 */
#include "RunCopier.h"

#include "ReplacementFile.h"

RunCopier::RunCopier(ReplacementFile& target, int source) : target(target), source(source), worker([this] { Work(); })
{
}

RunCopier::~RunCopier()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
        runs.clear();
    }
    changed.notify_all();
    worker.join();
}

bool RunCopier::Queue(uint64_t from, uint64_t to)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        if (failed)
            return false;
        runs.emplace_back(from, to);
    }
    changed.notify_all();
    return true;
}

bool RunCopier::Drain()
{
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [this] { return failed || (runs.empty() && !copying); });
    return !failed;
}

void RunCopier::Work()
{
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        changed.wait(hold, [this] { return stopping || !runs.empty(); });
        if (stopping)
            return;
        const auto [from, to] = runs.front();
        runs.pop_front();
        copying = true;
        // The lock is released for the copy so Queue can add runs meanwhile; copying keeps Drain
        // waiting though the run has left the queue.
        hold.unlock();
        const bool copied = target.CopyFrom(source, from, to);
        hold.lock();
        copying = false;
        if (!copied) {
            failed = true;
            runs.clear();
        }
        changed.notify_all();
    }
}
