#pragma once

#include <cstddef>
#include <cstdint>

#include "OutputFile.h"

// A 16-bit PCM wave file with the plain 44-byte header; the sizes in the
// header are filled in by Finish once the data length is known.
class WaveFileWriter {
public:
    explicit WaveFileWriter(const char* path);

    bool Start(int channels, long sampleRate);
    bool Write(const void* data, size_t bytes) { return output.Write(data, bytes); }
    bool Finish();

private:
    OutputFile output;
    int channels = 0;
    long sampleRate = 0;
};
