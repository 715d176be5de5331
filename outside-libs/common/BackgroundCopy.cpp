/*
 * Splits a copy into pieces that worker threads claim by number and pass to the step with no lock
 * held. One mutex guards the shared progress; each finished piece is marked, and the bytes done
 * advance only over an unbroken run from the start. Succeeded() has its final answer only once
 * Ended() is true.
 */
#include "BackgroundCopy.h"

#include <algorithm>
#include <cerrno>

// The piece count rounds up: 10 bytes in pieces of 4 make 3 pieces, the last of 2 bytes.
BackgroundCopy::BackgroundCopy(uint64_t total, uint64_t pieceBytes, Step step, unsigned threads)
    : total(total), pieceBytes(std::max<uint64_t>(pieceBytes, 1)),
      pieces((total + this->pieceBytes - 1) / this->pieceBytes), step(std::move(step)),
      threadCount(std::max(threads, 1u)), finished(pieces, false), running(threadCount)
{
    for (unsigned thread = 0; thread < threadCount; ++thread)
        workers.emplace_back([this] { Run(); });
}

BackgroundCopy::~BackgroundCopy()
{
    Stop();
    for (std::thread& worker : workers)
        worker.join();
}

void BackgroundCopy::Run()
{
    uint64_t piece = 0;
    while (Next(&piece)) {
        const uint64_t at = piece * pieceBytes;
        // Cleared so that a step failing without a system error does not report an older one.
        errno = 0;
        const bool ok = step(at, std::min(pieceBytes, total - at));
        Finish(piece, ok, errno);
    }
    std::lock_guard<std::mutex> guard(lock);
    // The last thread out ends the copy, so a waiter whose target was never reached still wakes.
    ended = --running == 0;
    if (ended)
        changed.notify_all();
}

bool BackgroundCopy::Next(uint64_t* piece)
{
    std::lock_guard<std::mutex> guard(lock);
    if (stopping || failed || nextPiece == pieces)
        return false;
    *piece = nextPiece++;
    return true;
}

// The waiter is woken only once the bytes it waits for are done, or at a
// failure: each wake-up costs it far more than a piece's bookkeeping.
void BackgroundCopy::Finish(uint64_t piece, bool ok, int error)
{
    std::unique_lock<std::mutex> guard(lock);
    if (ok) {
        finished[piece] = true;
        // With pieces 0 and 2 finished, the count stays at one piece; finishing 1 moves it over
        // all three.
        uint64_t first = done / pieceBytes;
        while (first < pieces && finished[first])
            ++first;
        done = std::min(total, first * pieceBytes);
    } else if (!failed) {
        failed = true;
        failure = error;
    }
    const bool due = !ok || done >= wanted;
    guard.unlock();
    if (due)
        changed.notify_all();
}

uint64_t BackgroundCopy::WaitFor(uint64_t target)
{
    std::unique_lock<std::mutex> guard(lock);
    wanted = target;
    changed.wait(guard, [&] { return ended || done >= target; });
    return done;
}

bool BackgroundCopy::Ended()
{
    std::lock_guard<std::mutex> guard(lock);
    return ended;
}

bool BackgroundCopy::Succeeded()
{
    std::lock_guard<std::mutex> guard(lock);
    if (done == total)
        return true;
    errno = failure;
    return false;
}

void BackgroundCopy::Stop()
{
    std::lock_guard<std::mutex> guard(lock);
    stopping = true;
}
