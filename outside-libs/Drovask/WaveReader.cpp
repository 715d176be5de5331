#include "WaveReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BackgroundCopy.h"
#include "OutputFile.h"
#include "ProgressReporter.h"
#include "ReadAhead.h"
#include "WaveDataChunk.h"

namespace {

// Copied file to file in large blocks, one system call each. Progress is
// still reported, and a stop heard, every report block's worth of frames, so
// a short file can be stopped as well as a long one.
constexpr sf_count_t kReadFrames = 1 << 20;
constexpr sf_count_t kReportFrames = 4096;
// A third thread would only wait for the output's lock.
constexpr unsigned kCopyThreads = 2;
// The blocks read ahead of the writes: as large as the output's own writes,
// so each goes to the file whole.
constexpr size_t kAheadBytes = 1 << 18;
constexpr int kMostChannels = 64;
// The frames read both ways to make sure libsndfile and the chunk walk agree
// on where the audio starts.
constexpr sf_count_t kCheckFrames = 4096;

} // namespace

WaveReader::WaveReader(int source, uint64_t fileSize) : descriptor(source), size(fileSize)
{
    file = sf_open_fd(source, SFM_READ, &info, SF_TRUE);
}

WaveReader::~WaveReader()
{
    if (file != nullptr)
        sf_close(file);
}

bool WaveReader::IsWave() const
{
    if (file == nullptr)
        return false;
    const int container = info.format & SF_FORMAT_TYPEMASK;
    const bool wave = container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX || container == SF_FORMAT_RF64;
    return wave && info.channels >= 1 && info.channels <= kMostChannels && info.samplerate > 0 && info.frames >= 0;
}

int WaveReader::Bits() const
{
    switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
        return 8;
    case SF_FORMAT_PCM_24:
        return 24;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
        return 32;
    case SF_FORMAT_DOUBLE:
        return 64;
    default:
        // 16-bit PCM, and the compressed kinds libsndfile decodes to 16 bits.
        return 16;
    }
}

sf_count_t WaveReader::ReadBlock(void* buffer, sf_count_t frames)
{
    // 8-bit wave data is unsigned with silence at 128, as the program keeps
    // it: the bytes go through untouched.
    if (Bits() == 8)
        return sf_read_raw(file, buffer, frames * info.channels) / info.channels;
    return sf_readf_short(file, static_cast<short*>(buffer), frames);
}

// Wave data that is 8-bit unsigned or 16-bit little-endian PCM is already
// laid out as the program keeps its audio, so the data chunk's bytes are
// the output: the offset of its first frame in `start`, when libsndfile
// reads the same bytes there.
bool WaveReader::PlainDataStart(uint64_t* start)
{
    const int container = info.format & SF_FORMAT_TYPEMASK;
    const int samples = info.format & SF_FORMAT_SUBMASK;
    WaveDataSpan span;
    if (std::endian::native != std::endian::little || (container != SF_FORMAT_WAV && container != SF_FORMAT_WAVEX) ||
        (samples != SF_FORMAT_PCM_16 && samples != SF_FORMAT_PCM_U8) ||
        !FindWaveDataChunk(descriptor, size, &span) ||
        span.start + uint64_t(info.frames) * FrameBytes() > size)
        return false;
    *start = span.start;
    return StartsWith(span.start, size_t(std::min(info.frames, kCheckFrames)) * FrameBytes());
}

bool WaveReader::StartsWith(uint64_t start, size_t count)
{
    std::vector<uint8_t> decoded(count), plain(count);
    return sf_read_raw(file, decoded.data(), sf_count_t(count)) == sf_count_t(count) &&
           ::pread(descriptor, plain.data(), count, off_t(start)) == ssize_t(count) && decoded == plain;
}

bool WaveReader::AtFirstFrame()
{
    return sf_seek(file, 0, SEEK_CUR) == 0 || sf_seek(file, 0, SEEK_SET) == 0;
}

// Reports every report block's worth of frames the copy has passed, until
// it ends; a stop the caller asks for stops the copy too. The reports only
// show whole percents, so the copy wakes this thread once a percent: woken
// for each block, the wake-ups held an hour's copy up by a fifth.
bool WaveReader::Follow(BackgroundCopy& copy, ProgressReporter& progress, bool* cancelled) const
{
    const uint64_t frames = uint64_t(info.frames);
    const uint64_t percent = std::max<uint64_t>(frames * FrameBytes() / 100, 1);
    uint64_t reported = 0;
    for (uint64_t done = 0;;) {
        done = copy.WaitFor(done + percent);
        const uint64_t passed = done == frames * FrameBytes() ? frames : done / FrameBytes();
        for (; reported < frames && reported <= passed; reported += uint64_t(kReportFrames)) {
            if (!progress.Report(reported, frames)) {
                copy.Stop();
                *cancelled = true;
                return false;
            }
        }
        if (copy.Ended())
            return copy.Succeeded();
    }
}

bool WaveReader::CopyFrames(OutputFile& output, ProgressReporter& progress, bool* cancelled)
{
    output.Expect(uint64_t(info.frames) * FrameBytes());
    uint64_t start = 0;
    const bool plain = PlainDataStart(&start);
    if (!plain && !AtFirstFrame())
        return false;
    if (!(plain ? CopyPlainFrames(start, output, progress, cancelled) : CopyDecodedFrames(output, progress, cancelled)))
        return false;
    progress.Report(1, 1);
    return true;
}

// The bytes go file to file, a block at a time, on two threads: writes into
// the output take turns on its lock, and a copy through a buffer reads
// outside it, so one thread reads its next block while the other writes.
bool WaveReader::CopyPlainFrames(uint64_t start, OutputFile& output, ProgressReporter& progress, bool* cancelled)
{
    const uint64_t total = uint64_t(info.frames) * FrameBytes();
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kCopyThreads);
    BackgroundCopy copy(
        total, uint64_t(kReadFrames) * FrameBytes(),
        [&](uint64_t at, uint64_t count) { return output.CopyAt(descriptor, start + at, at, size_t(count)); },
        threads);
    return Follow(copy, progress, cancelled) && output.Adopt(total);
}

// Read through libsndfile one block ahead of the writes. The length is known
// before reading, so a short read is a failure.
bool WaveReader::CopyDecodedFrames(OutputFile& output, ProgressReporter& progress, bool* cancelled)
{
    const uint64_t total = uint64_t(info.frames) * FrameBytes();
    const uint64_t blockBytes = kAheadBytes / FrameBytes() * FrameBytes();
    ReadAhead ahead(total, blockBytes, [&](uint8_t* into, size_t bytes) {
        const auto want = sf_count_t(bytes / FrameBytes());
        return ReadBlock(into, want) == want && sf_error(file) == SF_ERR_NO_ERROR;
    });
    // One thread, so the blocks are written in the order they are read.
    BackgroundCopy copy(total, blockBytes, [&](uint64_t, uint64_t) {
        size_t bytes = 0;
        const uint8_t* block = ahead.Next(&bytes);
        return block != nullptr && output.Write(block, bytes);
    });
    return Follow(copy, progress, cancelled);
}
