#include "WaveReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "OutputFile.h"
#include "ProgressReporter.h"
#include "WaveDataChunk.h"

namespace {

// Read and written in large blocks, one system call each. Progress is still
// reported, and a stop heard, every report block's worth of frames, so a
// short file can be stopped as well as a long one.
constexpr sf_count_t kReadFrames = 1 << 20;
constexpr sf_count_t kReportFrames = 4096;
constexpr int kMostChannels = 64;
// The frames read both ways to make sure libsndfile and the chunk walk agree
// on where the audio starts.
constexpr sf_count_t kCheckFrames = 4096;
// Only audio that starts on a file system block goes file to file in the
// kernel: there a file system that shares blocks shares them, and ext4
// copies as fast as reads and writes do, where from the 44th byte of a
// plain header it is half again slower than them.
constexpr uint64_t kBlockBytes = 4096;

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
// the output: the offset of its first frame in `start`, when it starts on a
// block and libsndfile reads the same bytes there.
bool WaveReader::PlainDataStart(uint64_t* start)
{
    const int container = info.format & SF_FORMAT_TYPEMASK;
    const int samples = info.format & SF_FORMAT_SUBMASK;
    WaveDataSpan span;
    if (std::endian::native != std::endian::little || (container != SF_FORMAT_WAV && container != SF_FORMAT_WAVEX) ||
        (samples != SF_FORMAT_PCM_16 && samples != SF_FORMAT_PCM_U8) ||
        !FindWaveDataChunk(descriptor, size, &span) || span.start % kBlockBytes != 0 ||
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

bool WaveReader::ReportBlock(ProgressReporter& progress, sf_count_t done, sf_count_t count, bool* cancelled) const
{
    for (sf_count_t at = 0; at < count; at += kReportFrames) {
        if (!progress.Report(uint64_t(done + at), uint64_t(info.frames))) {
            *cancelled = true;
            return false;
        }
    }
    return true;
}

bool WaveReader::CopyFrames(OutputFile& output, ProgressReporter& progress, bool* cancelled)
{
    uint64_t start = 0;
    const bool plain = PlainDataStart(&start);
    if (!plain && !AtFirstFrame())
        return false;
    if (!(plain ? CopyPlainFrames(start, output, progress, cancelled) : CopyDecodedFrames(output, progress, cancelled)))
        return false;
    progress.Report(1, 1);
    return true;
}

// The bytes go file to file in the kernel, a block at a time so progress
// and a stop are still heard.
bool WaveReader::CopyPlainFrames(uint64_t start, OutputFile& output, ProgressReporter& progress, bool* cancelled)
{
    for (sf_count_t done = 0; done < info.frames;) {
        const sf_count_t count = std::min(info.frames - done, kReadFrames);
        if (!ReportBlock(progress, done, count, cancelled) ||
            !output.CopyFrom(descriptor, start + uint64_t(done) * FrameBytes(), size_t(count) * FrameBytes()))
            return false;
        done += count;
    }
    return true;
}

bool WaveReader::CopyDecodedFrames(OutputFile& output, ProgressReporter& progress, bool* cancelled)
{
    std::vector<uint8_t> block(size_t(std::min(info.frames, kReadFrames)) * FrameBytes());
    sf_count_t done = 0;
    while (done < info.frames) {
        const sf_count_t want = std::min(info.frames - done, kReadFrames);
        const sf_count_t got = ReadBlock(block.data(), want);
        // The length is known before reading, so a short read is a failure.
        if (got != want || sf_error(file) != SF_ERR_NO_ERROR || !ReportBlock(progress, done, got, cancelled) ||
            !output.Write(block.data(), size_t(got) * FrameBytes()))
            return false;
        done += got;
    }
    return true;
}
