#include "TempAudioFile.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <thread>
#include <vector>

#include "OperationProgress.h"
#include "PeakAccumulator.h"
#include "PeakFileWriter.h"
#include "TempAudioFileText.h"

// Building a peak file from the mapped PCM data.

namespace {

static_assert(std::endian::native == std::endian::little, "16-bit work files are little-endian and read in place");

constexpr uint64_t FRAMES_PER_BLOCK = 32;
// Progress is reported, and Cancel read, each time this many PCM bytes are done.
constexpr uint64_t REPORT_BYTES = 8192;
// Below this many blocks (a minute of CD audio) one thread summarises alone.
constexpr uint64_t SHARED_BLOCKS = 1 << 16;
constexpr unsigned MOST_WORKERS = 4;

// Samples reduced to -128..127: 8-bit minus 128, 16-bit divided by 256
// toward zero (-255 gives 0). Both are monotonic, so the reduced extremes of
// a block are the reduced raw extremes.
int Reduce(uint8_t sample)
{
    return int(sample) - 128;
}

int Reduce(int16_t sample)
{
    return sample / 256;
}

template <typename Sample, int Channels>
void BlockBytes(const PeakAccumulator<Sample, Channels>& block, uint8_t* bytes)
{
    Sample highs[Channels];
    Sample lows[Channels];
    block.Extremes(highs, lows);
    for (int channel = 0; channel < Channels; ++channel) {
        bytes[2 * channel] = uint8_t(std::max(0, Reduce(highs[channel])));
        bytes[2 * channel + 1] = uint8_t(std::max(0, -Reduce(lows[channel])));
    }
}

// Block j (from 1) closes after frame 32 j and covers the 32 frames before
// it, the first block frame 0 as well. Blocks `first` to `last` - 1 go to
// `out`, two bytes per channel each.
template <typename Sample, int Channels>
void SummariseBlocks(const uint8_t* pcm, uint64_t first, uint64_t last, uint8_t* out)
{
    constexpr uint64_t frameBytes = Channels * sizeof(Sample);
    PeakAccumulator<Sample, Channels> block;
    for (uint64_t j = first; j < last; ++j) {
        if (j == 1)
            block.Fold(pcm, Channels);
        block.Fold(pcm + ((j - 1) * FRAMES_PER_BLOCK + 1) * frameBytes, FRAMES_PER_BLOCK * Channels);
        BlockBytes(block, out + (j - first) * 2 * Channels);
        block.Reset();
    }
}

// Every block of the file. A long file's are shared out among a few
// threads, each reading its own stretch of the mapping: an hour of audio is
// summarised in a fraction of the time the view would otherwise wait.
//
// The summary is left unfilled until the threads write it: zeroing an
// hour's 20 MB first was a pass of its own on the one thread, before the
// work was even shared out.
template <typename Sample, int Channels>
std::unique_ptr<uint8_t[]> SummariseFile(const uint8_t* pcm, uint64_t blocks)
{
    auto bytes = std::make_unique_for_overwrite<uint8_t[]>(blocks * 2 * Channels);
    const unsigned workers =
        blocks < SHARED_BLOCKS ? 1u : std::clamp(std::thread::hardware_concurrency(), 1u, MOST_WORKERS);
    const uint64_t share = (blocks + workers - 1) / workers;
    std::vector<std::thread> helpers;
    for (unsigned worker = 1; worker < workers; ++worker) {
        const uint64_t first = 1 + worker * share;
        const uint64_t last = std::min(blocks + 1, first + share);
        if (first < last)
            helpers.emplace_back(SummariseBlocks<Sample, Channels>, pcm, first, last,
                                 bytes.get() + (first - 1) * 2 * Channels);
    }
    SummariseBlocks<Sample, Channels>(pcm, 1, std::min(blocks + 1, 1 + share), bytes.get());
    for (std::thread& helper : helpers)
        helper.join();
    return bytes;
}

// Progress is reported after the frame that completes each 8192 bytes;
// such a frame never closes a block, so the reports due before a block's
// close are made before the block is written, in the order a frame-by-frame
// walk would make them. The blocks between two reports are written at once.
template <typename Sample, int Channels>
int DrawBlocks(TempAudioFile* file, OperationProgress* progress, PeakFileWriter* writer)
{
    constexpr uint64_t frameBytes = Channels * sizeof(Sample);
    constexpr uint64_t framesPerReport = REPORT_BYTES / frameBytes;
    constexpr uint64_t blockBytes = 2 * Channels;
    const uint64_t frames = file->pcmSize / frameBytes; // a cut last frame is never read
    if (frames == 0)
        return RESULT_OK;
    const uint64_t blocks = (frames - 1) / FRAMES_PER_BLOCK;
    uint64_t nextReport = framesPerReport - 1;
    auto reportUpTo = [&](uint64_t frame) {
        for (; nextReport < frame; nextReport += framesPerReport) {
            progress->SetPos(uint32_t((nextReport + 1) * frameBytes / 100));
            if (progress->m_bCancel)
                return false;
        }
        return true;
    };
    const std::unique_ptr<uint8_t[]> summary = SummariseFile<Sample, Channels>(file->pcmView, blocks);
    for (uint64_t j = 1; j <= blocks;) {
        if (!reportUpTo(j * FRAMES_PER_BLOCK))
            return RESULT_CANCELLED;
        const uint64_t last = std::min(blocks, nextReport / FRAMES_PER_BLOCK);
        if (!writer->Put(summary.get() + (j - 1) * blockBytes, (last - j + 1) * blockBytes))
            return RESULT_FAILED;
        file->peakSize += uint32_t((last - j + 1) * blockBytes);
        j = last + 1;
    }
    return reportUpTo(frames) ? RESULT_OK : RESULT_CANCELLED;
}

// Any other format gets an empty peak file.
int DrawBlocksOfFormat(TempAudioFile* file, OperationProgress* progress, PeakFileWriter* writer)
{
    const int format = file->bitsPerSample * 10 + file->channels;
    switch (format) {
    case 81:
        return DrawBlocks<uint8_t, 1>(file, progress, writer);
    case 82:
        return DrawBlocks<uint8_t, 2>(file, progress, writer);
    case 161:
        return DrawBlocks<int16_t, 1>(file, progress, writer);
    case 162:
        return DrawBlocks<int16_t, 2>(file, progress, writer);
    default:
        return RESULT_OK;
    }
}

} // namespace

int DrawPeakFile(TempAudioFile* file, OperationProgress* progress)
{
    if (!file->pcmView && file->pcmSize > 0) {
        ReportError(__FILE__, __LINE__, "DrawPeakFile: the PCM file is not mapped");
        return RESULT_FAILED;
    }
    PeakFileWriter writer;
    if (!writer.Create(file->peakPath)) {
        ShowMessageText("DrawPeakFile: Failed to open peak file %s", file->peakPath);
        return RESULT_FAILED;
    }
    file->peakSize = 0;
    progress->SetMessage("Drawing the waveform...", 1);
    progress->SetRange(file->pcmSize / 100);
    const int result = DrawBlocksOfFormat(file, progress, &writer);
    // A peak file cut short by a full disk must not pass for a finished one.
    if (!writer.Close() || result == RESULT_FAILED) {
        ShowSystemErrorText("DrawPeakFile: Failed to write peak file %s", file->peakPath);
        file->peakSize = 0;
        return RESULT_FAILED;
    }
    return result;
}
