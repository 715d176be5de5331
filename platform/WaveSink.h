#pragma once

#include <cstdint>

namespace platform {

// Where a threaded output device sends its audio. Called only from the
// device's thread.
class WaveSink {
public:
    virtual ~WaveSink() = default;
    // Takes `frames` frames at the pace the audio plays, blocking while the
    // sink is full. False when the sink can take no more audio at all.
    virtual bool Play(const char* data, uint32_t frames) = 0;
    // Frames taken but not yet heard.
    virtual uint64_t Pending() = 0;
    // Forgets what it holds and has not played.
    virtual void Drop() = 0;
    // Nothing more to take for now: the sink plays out what it holds (even
    // less than would start it) and the next audio starts anew in real
    // time, not behind.
    virtual void Flush() = 0;
    // Releases the device: WaveOk or a WaveResult.
    virtual int Close() = 0;
};

} // namespace platform
