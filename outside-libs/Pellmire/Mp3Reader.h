#pragma once

#include <cstdint>

#include <mpg123.h>

#include "DecodeOutcome.h"

class ProgressReporter;
class WaveFileWriter;

// One MP3 stream decoded by libmpg123 to signed 16-bit samples at its own
// rate and channel count.
class Mp3Reader {
public:
    // Reads from `descriptor` (not taken over) of `size` bytes.
    Mp3Reader(int descriptor, uint64_t size);
    ~Mp3Reader();
    Mp3Reader(const Mp3Reader&) = delete;
    Mp3Reader& operator=(const Mp3Reader&) = delete;

    // Finds the first frame and its format; false when there is none.
    bool Open();
    int Channels() const { return channels; }
    long SampleRate() const { return rate; }

    // Decodes to the end into `wave`. A change of format inside the stream
    // fails. A stream shorter than its own header
    // says, or one that breaks off with a decoding error after some audio,
    // ends early with the audio up to there; one without audio fails.
    DecodeOutcome DecodeInto(WaveFileWriter& wave, ProgressReporter& progress);

private:
    mpg123_handle* handle = nullptr;
    int descriptor;
    uint64_t size;
    long rate = 0;
    int channels = 0;
    off_t expectedFrames = -1;
};
