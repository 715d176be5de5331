#pragma once

// Recording and input monitoring. Idle (state 1) until recording exists.
class AudioRecorderNonThreaded {
public:
    int GetState() const { return 1; }
};
