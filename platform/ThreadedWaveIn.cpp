#include "platform/ThreadedWaveIn.h"

#include <algorithm>

namespace platform {

namespace {

// Short enough that a stop or close waits little for the chunk on its way,
// long enough that the thread wakes only 50 times a second.
constexpr int kChunksPerSecond = 50;

} // namespace

ThreadedWaveIn::ThreadedWaveIn(std::unique_ptr<WaveSource> source, const WaveFormat& format, WaveInProc callback,
                               uintptr_t instance)
    : WaveInDevice(format, callback, instance), source(std::move(source)),
      chunkFrames(uint32_t(std::max(1, format.sampleRate / kChunksPerSecond))),
      chunk(size_t(chunkFrames) * size_t(format.blockAlign))
{
    thread = std::thread([this] { Run(); });
}

ThreadedWaveIn::~ThreadedWaveIn()
{
    Reset();
    Shutdown();
}

int ThreadedWaveIn::Shutdown()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        if (closed)
            return WaveOk;
        closed = true;
        stopping = true;
        changed.notify_all();
    }
    thread.join();
    source->Halt();
    return source->Close();
}

void ThreadedWaveIn::Run()
{
    std::unique_lock<std::mutex> guard(lock);
    while (!stopping) {
        if (capturing && (!started || run != capturedRun)) {
            capturing = false;
            guard.unlock();
            source->Halt();
            guard.lock();
        } else if (!started) {
            changed.wait(guard);
        } else {
            CaptureChunk(guard);
        }
    }
}

void ThreadedWaveIn::CaptureChunk(std::unique_lock<std::mutex>& guard)
{
    capturing = true;
    capturedRun = run;
    guard.unlock();
    const bool captured = source->Capture(chunk.data(), chunkFrames);
    guard.lock();
    if (!captured) {
        // The source is lost: the headers stay queued until the caller
        // stops or resets, after which a start tries the source anew.
        changed.wait(guard, [this] { return stopping || run != capturedRun; });
        return;
    }
    if (started && run == capturedRun)
        Record(chunk.data(), uint32_t(chunk.size()));
}

} // namespace platform
