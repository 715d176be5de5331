#pragma once

#include <string>
#include <vector>

#include "platform/OggVorbisDecoder.h"

// What the benchmarks hand the decoders where a program would show
// progress: nothing is shown, and nothing ever asks them to stop.
class SilentListener : public platform::OggVorbisListener {
public:
    void SourceOpened(uint64_t) override {}
    bool BytesRead(uint64_t) override { return true; }
    void StreamComments(const std::vector<std::string>&) override {}
};

inline void IgnoreProgress(int, int* keepGoing)
{
    *keepGoing = 1;
}
