#include "BackgroundCopy.h"

#include <cerrno>

BackgroundCopy::BackgroundCopy(uint64_t total, Step step) : total(total), step(std::move(step))
{
    worker = std::thread([this] { Run(); });
}

BackgroundCopy::~BackgroundCopy()
{
    Stop();
    worker.join();
}

void BackgroundCopy::Run()
{
    uint64_t mine = 0;
    bool ok = true;
    while (ok && mine < total) {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (stopping)
                break;
        }
        errno = 0;
        ok = step(&mine);
        const int error = errno;
        std::unique_lock<std::mutex> guard(lock);
        done = mine;
        failure = ok ? 0 : error;
        const bool due = !ok || done >= wanted;
        guard.unlock();
        if (due)
            changed.notify_all();
    }
    std::lock_guard<std::mutex> guard(lock);
    ended = true;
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
