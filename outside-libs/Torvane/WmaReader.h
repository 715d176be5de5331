#pragma once

#include <cstdint>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

class OutputFile;
#include "DecodeOutcome.h"

class ProgressReporter;

// The first Windows Media Audio stream of an ASF file, decoded by libavcodec
// and converted to interleaved signed 16-bit samples at the stream's rate.
// Only the ASF demuxer is used: whatever the file holds, it is never probed
// as another format.
class WmaReader {
public:
    // Reads from `descriptor` (not taken over) of `size` bytes.
    WmaReader(int descriptor, uint64_t size);
    ~WmaReader();
    WmaReader(const WmaReader&) = delete;
    WmaReader& operator=(const WmaReader&) = delete;

    bool Open();
    int Channels() const;
    int SampleRate() const;

    DecodeOutcome DecodeInto(OutputFile& output, ProgressReporter& progress);

private:
    static int ReadPacket(void* opaque, uint8_t* buffer, int size);
    static int64_t Seek(void* opaque, int64_t offset, int whence);
    bool OpenInput();
    bool OpenDecoder();
    bool SendAndDrain(const AVPacket* packet, OutputFile& output);
    bool WriteFrame(OutputFile& output);

    int descriptor;
    uint64_t size;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = nullptr;
    int streamIndex = -1;
    std::vector<uint8_t> converted;
};
