/*
 * Plays queued headers on a worker thread. Each pass of Run carries out a requested drop, finishes
 * the headers already heard, then copies one chunk under the lock and plays it with the lock
 * released. Handing on and finishing are separate steps: TakeChunk notes the frame count at which
 * a header ends, and FinishHeard compares it with what the sink has played.
 */
#include "platform/ThreadedWaveOut.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace platform {

namespace {

// How often the thread looks whether the sink has played the last chunks.
constexpr std::chrono::milliseconds kHeardPoll{5};

} // namespace

ThreadedWaveOut::ThreadedWaveOut(std::unique_ptr<WaveSink> sink, const WaveFormat& format, WaveOutProc callback,
                                 uintptr_t instance)
    : WaveOutDevice(format, callback, instance), sink(std::move(sink)),
      chunkFrames(DeviceThread::ChunkFrames(format)),
      chunk(size_t(chunkFrames) * size_t(format.blockAlign))
{
    worker.Start([this] { Run(); });
}

ThreadedWaveOut::~ThreadedWaveOut()
{
    Reset();
    Shutdown();
}

int ThreadedWaveOut::Shutdown()
{
    if (!worker.End(lock, changed))
        return WaveOk;
    sink->Drop();
    return sink->Close();
}

void ThreadedWaveOut::Dropped()
{
    // Only leaves a request and wakes the thread, so that the sink's Drop is not called in the
    // middle of a Play.
    std::lock_guard<std::mutex> guard(lock);
    dropRequested = true;
    changed.notify_all();
}

void ThreadedWaveOut::Run()
{
    std::unique_lock<std::mutex> guard(lock);
    // Makes Flush run once when the chunks run out or a pause begins, not again at each 5 ms look.
    bool flushed = true;
    while (!worker.Stopping()) {
        if (dropRequested) {
            dropRequested = false;
            sink->Drop();
        }
        FinishHeard();
        const uint32_t frames = paused ? 0 : TakeChunk();
        if (frames != 0) {
            flushed = false;
            guard.unlock();
            sink->Play(chunk.data(), frames);
            guard.lock();
            framesHandedOn += frames;
            continue;
        }
        if (!flushed) {
            sink->Flush();
            flushed = true;
        }
        // Time alone brings news only while a header handed on waits to be heard; otherwise the
        // thread sleeps until it is notified.
        if (AwaitingPlay())
            changed.wait_for(guard, kHeardPoll);
        else
            changed.wait(guard);
    }
}

uint32_t ThreadedWaveOut::TakeChunk()
{
    const uint32_t blockAlign = uint32_t(Format().blockAlign);
    for (Queued& entry : queue) {
        if (entry.handedOn)
            continue;
        // A trailing part of a frame cannot be played; it is skipped.
        const uint32_t left = entry.header->dwBufferLength - std::min(entry.offset, entry.header->dwBufferLength);
        const uint32_t frames = std::min(left / blockAlign, chunkFrames);
        if (frames != 0)
            std::memcpy(chunk.data(), entry.header->lpData + entry.offset, size_t(frames) * blockAlign);
        entry.offset += frames * blockAlign;
        // With 4-byte frames a 10-byte buffer gives 2 frames; the 2 bytes left are under one
        // frame, so the header is fully handed on. Run adds `frames` to the total only after Play,
        // so they are added here for the end. A header with no whole frame ends at the current
        // total, and the loop goes on to the next.
        if (entry.header->dwBufferLength - entry.offset < blockAlign) {
            entry.handedOn = true;
            entry.endFrame = framesHandedOn + frames;
        }
        if (frames != 0)
            return frames;
    }
    return 0;
}

void ThreadedWaveOut::FinishHeard()
{
    // With 1000 frames handed on and 300 pending, 700 are heard: a header ending at 700 is
    // finished, one ending at 701 waits. The minimum keeps the unsigned difference from wrapping
    // below zero.
    const uint64_t heard = framesHandedOn - std::min(sink->Pending(), framesHandedOn);
    while (!queue.empty() && queue.front().handedOn && queue.front().endFrame <= heard) {
        Finish(queue.front().header);
        queue.pop_front();
    }
}

bool ThreadedWaveOut::AwaitingPlay() const
{
    return !queue.empty() && queue.front().handedOn;
}

} // namespace platform
