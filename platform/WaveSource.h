#pragma once

#include <cstdint>

namespace platform {

// Where a threaded input device takes its audio from. Called only from the
// device's thread.
class WaveSource {
public:
    virtual ~WaveSource() = default;
    // Fills `data` with `frames` frames as they arrive, blocking until they
    // have; the first call after Halt starts capturing anew. False when the
    // source can give no more audio at all.
    virtual bool Capture(char* data, uint32_t frames) = 0;
    // Stops capturing and forgets what it holds.
    virtual void Halt() = 0;
    // Releases the device: WaveOk or a WaveResult.
    virtual int Close() = 0;
};

} // namespace platform
