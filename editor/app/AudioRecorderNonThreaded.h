#pragma once

#include <cstdint>

// Recording and input monitoring. Idle (state 1) until recording exists.
class AudioRecorderNonThreaded {
public:
    int GetState() const { return 1; }
    // What the last recording wrote to its file.
    uint32_t GetBytesRecorded() const { return 0; }
};
