/*
 * Records sound on a worker thread. Run sleeps until the device is started, then has CaptureChunk
 * read one chunk at a time with the lock released and pass it to Record with the lock held again.
 * Comparing `run` with `capturedRun` shows whether the capture still belongs to the current start.
 */
#include "platform/ThreadedWaveIn.h"

namespace platform {

ThreadedWaveIn::ThreadedWaveIn(std::unique_ptr<WaveSource> source, const WaveFormat& format, WaveInProc callback,
                               uintptr_t instance)
    : WaveInDevice(format, callback, instance), source(std::move(source)),
      chunkFrames(DeviceThread::ChunkFrames(format)),
      chunk(size_t(chunkFrames) * size_t(format.blockAlign))
{
    worker.Start([this] { Run(); });
}

ThreadedWaveIn::~ThreadedWaveIn()
{
    // Done here because the source and the worker are already gone when the base class's
    // destructor runs.
    Reset();
    Shutdown();
}

int ThreadedWaveIn::Shutdown()
{
    if (!worker.End(lock, changed))
        return WaveOk;
    source->Halt();
    return source->Close();
}

void ThreadedWaveIn::Run()
{
    std::unique_lock<std::mutex> guard(lock);
    while (!worker.Stopping()) {
        // After a stop or in a new run the source is halted once, as `capturing` is cleared first;
        // the next pass then waits or captures afresh.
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
    // Noted before unlocking, so that a change of run during the blocking read can be seen
    // afterwards.
    capturing = true;
    capturedRun = run;
    guard.unlock();
    const bool captured = source->Capture(chunk.data(), chunkFrames);
    guard.lock();
    if (!captured) {
        // The source is lost: the headers stay queued until the caller
        // stops or resets, after which a start tries the source anew.
        changed.wait(guard, [this] { return worker.Stopping() || run != capturedRun; });
        return;
    }
    if (started && run == capturedRun)
        Record(chunk.data(), uint32_t(chunk.size()));
}

} // namespace platform
