#include "WaveReader.h"

#include <algorithm>
#include <vector>

#include "OutputFile.h"
#include "ProgressReporter.h"

namespace {

// Read and written in large blocks, one system call each. Progress is still
// reported, and a stop heard, every report block's worth of frames, so a
// short file can be stopped as well as a long one.
constexpr sf_count_t kReadFrames = 1 << 20;
constexpr sf_count_t kReportFrames = 4096;
constexpr int kMostChannels = 64;

} // namespace

WaveReader::WaveReader(int descriptor)
{
    file = sf_open_fd(descriptor, SFM_READ, &info, SF_TRUE);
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

bool WaveReader::CopyFrames(OutputFile& output, ProgressReporter& progress, bool* cancelled)
{
    const size_t frameBytes = size_t(info.channels) * size_t(Bits() / 8);
    std::vector<uint8_t> block(size_t(std::min(info.frames, kReadFrames)) * frameBytes);
    sf_count_t done = 0;
    while (done < info.frames) {
        const sf_count_t want = std::min(info.frames - done, kReadFrames);
        const sf_count_t got = ReadBlock(block.data(), want);
        // The length is known before reading, so a short read is a failure.
        if (got != want || sf_error(file) != SF_ERR_NO_ERROR)
            return false;
        for (sf_count_t at = 0; at < got; at += kReportFrames) {
            if (!progress.Report(uint64_t(done + at), uint64_t(info.frames))) {
                *cancelled = true;
                return false;
            }
        }
        if (!output.Write(block.data(), size_t(got) * frameBytes))
            return false;
        done += got;
    }
    progress.Report(1, 1);
    return true;
}
