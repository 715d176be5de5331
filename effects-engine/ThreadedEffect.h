#pragma once

#include "ChannelWorker.h"
#include "Effect.h"

// An effect that processes each channel on a worker thread of its own, so
// both channels of a stereo block run at the same time while the caller
// waits. Between Wake and WaitDone a worker alone touches its channel's
// state and its (even or odd) samples of the caller's buffer.
//
// The workers read the subclass's buffers until they have been joined, so
// deleting the effect stops them first (see CEffect's operator delete);
// a subclass has nothing to do for it.
//
// Waking a worker on another processor and being woken back costs tens of
// microseconds, more than some effects' work on a whole block; a block of
// at most `largestBlockHere` frames therefore runs on the caller's thread,
// one channel after the other, with the same results. The workers stay
// for larger blocks.
class CThreadedEffect : public CEffect {
public:
    // sourceFile names the subclass's unit in fault reports.
    CThreadedEffect(uint32_t type, const char* sourceFile, uint32_t largestBlockHere = 0);
    ~CThreadedEffect() override;

protected:
    // The per-channel routine (0 left, 1 right), run on that channel's worker.
    virtual void ProcessChannel(int channel) = 0;

    // Starts the channel's worker; a failure is reported and the channel
    // is then processed on the caller's thread.
    void StartWorker(int channel);
    // Runs the current block through the first `channels` channels, on
    // their workers unless the block is small enough to run here, and
    // returns when all of them are done.
    void RunChannels(int channels);
    void StopWorkers() final;
    bool WorkersRunning() const;

    const char* m_pSourceFile;

private:
    uint32_t m_nLargestBlockHere;
    CChannelWorker m_Workers[2];
};
