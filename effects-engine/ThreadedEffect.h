#pragma once

#include "ChannelWorker.h"
#include "Effect.h"

// An effect that processes the channels of a stereo block at the same time:
// the first on the caller's thread, the second on a worker thread of its
// own. A block is short work, and each hand-off to a thread costs a wake-up
// that may wait for a free processor, so the caller takes a channel itself
// rather than sleeping through the block. Between Wake and WaitDone the
// worker alone touches its channel's state and its (odd) samples of the
// caller's buffer.
//
// The workers read the subclass's buffers until they have been joined, so
// deleting the effect stops them first (see CEffect's operator delete);
// a subclass has nothing to do for it.
class CThreadedEffect : public CEffect {
public:
    // sourceFile names the subclass's unit in fault reports.
    CThreadedEffect(uint32_t type, const char* sourceFile);
    ~CThreadedEffect() override;

protected:
    // The per-channel routine (0 left, 1 right), run on that channel's worker.
    virtual void ProcessChannel(int channel) = 0;

    // Starts the channel's worker (the first channel has none); a failure
    // is reported and the channel is then processed on the caller's thread.
    void StartWorker(int channel);
    // Runs the current block through the first `channels` channels and
    // returns when all of them are done.
    void RunChannels(int channels);
    void StopWorkers() final;
    bool WorkersRunning() const;

    const char* m_pSourceFile;

private:
    // The second channel's.
    CChannelWorker m_Worker;
};
