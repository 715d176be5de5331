#pragma once

#include <cstdint>

#include <sndfile.h>

class BackgroundCopy;
class OutputFile;
class ProgressReporter;

// One wave file open through libsndfile, refused unless it really is a
// wave (libsndfile reads many formats whatever the file is called).
class WaveReader {
public:
    // Takes over `descriptor`, a file of `fileSize` bytes, and closes it.
    WaveReader(int descriptor, uint64_t fileSize);
    ~WaveReader();
    WaveReader(const WaveReader&) = delete;
    WaveReader& operator=(const WaveReader&) = delete;

    bool IsWave() const;
    int Channels() const { return info.channels; }
    int SampleRate() const { return info.samplerate; }
    // Bits per sample as the program sees them: 8 or 16 for data it can
    // take, the file's own width otherwise.
    int Bits() const;
    bool CanPassThrough() const { return Bits() == 8 || Bits() == 16; }

    // Copies every frame into `output` (those up to the cut, when the data
    // breaks off early); false when a read fails or the output cannot be
    // written.
    bool CopyFrames(OutputFile& output, ProgressReporter& progress, bool* cancelled);

private:
    size_t FrameBytes() const { return size_t(info.channels) * size_t(Bits() / 8); }
    bool PlainDataStart(uint64_t* start);
    bool StartsWith(uint64_t start, size_t count);
    bool AtFirstFrame();
    bool Follow(BackgroundCopy& copy, ProgressReporter& progress, bool* cancelled) const;
    bool CopyPlainFrames(uint64_t start, OutputFile& output, ProgressReporter& progress, bool* cancelled);
    bool CopyDecodedFrames(OutputFile& output, ProgressReporter& progress, bool* cancelled);
    sf_count_t ReadBlock(void* buffer, sf_count_t frames);

    SF_INFO info {};
    SNDFILE* file = nullptr;
    int descriptor = -1;
    uint64_t size = 0;
};
