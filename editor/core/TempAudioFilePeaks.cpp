#include "TempAudioFile.h"

#include <algorithm>
#include <bit>
#include <thread>

#include "OperationProgress.h"
#include "PeakAccumulator.h"
#include "PeakSummary.h"
#include "TempAudioFileText.h"

// Building a peak file from the PCM data of a mapped work file.

namespace {

static_assert(std::endian::native == std::endian::little, "16-bit work files are little-endian and read as they are");

constexpr uint64_t FRAMES_PER_BLOCK = PeakSummary::FRAMES_PER_BLOCK;
// Progress is reported, and Cancel read, each time this many PCM bytes are done.
constexpr uint64_t REPORT_BYTES = 8192;
constexpr uint64_t SHARED_BLOCKS = 1 << 16;
constexpr unsigned MOST_HELPERS = 4;

// How drawing the blocks ended.
enum class Drawing { Done, Cancelled, Unread, Unwritten };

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
// `out`, two bytes per channel each; `frames` holds the frames from
// 32 (`first` - 1) to 32 (`last` - 1), both included.
template <typename Sample, int Channels>
void SummariseBlocks(const uint8_t* frames, uint64_t first, uint64_t last, uint8_t* out)
{
    constexpr uint64_t frameBytes = Channels * sizeof(Sample);
    PeakAccumulator<Sample, Channels> block;
    for (uint64_t j = first; j < last; ++j) {
        if (j == 1)
            block.Fold(frames, Channels);
        block.Fold(frames + ((j - first) * FRAMES_PER_BLOCK + 1) * frameBytes, FRAMES_PER_BLOCK * Channels);
        BlockBytes(block, out + (j - first) * 2 * Channels);
        block.Reset();
    }
}

template <typename Sample, int Channels>
PeakSummary::Layout LayoutOf()
{
    return {Channels * sizeof(Sample), 2 * Channels, SummariseBlocks<Sample, Channels>};
}

// Below a minute of CD audio one thread summarises alone; a longer file is
// shared with a few helpers.
unsigned HelpersFor(uint64_t blocks)
{
    return blocks < SHARED_BLOCKS ? 0u : std::clamp(std::thread::hardware_concurrency(), 1u, MOST_HELPERS);
}

// Progress is reported after the frame that completes each 8192 bytes;
// such a frame never closes a block, so the reports due before a block's
// close are made before the block counts as written, in the order a
// frame-by-frame walk would make them. The blocks between two reports count
// at once; the helpers may have written blocks further on already.
template <typename Sample, int Channels>
Drawing DrawBlocks(TempAudioFile* file, OperationProgress* progress, platform::File* peaks)
{
    constexpr uint64_t frameBytes = Channels * sizeof(Sample);
    constexpr uint64_t framesPerReport = REPORT_BYTES / frameBytes;
    constexpr uint64_t blockBytes = 2 * Channels;
    const uint64_t frames = file->pcmSize / frameBytes; // a cut last frame is never read
    if (frames == 0)
        return Drawing::Done;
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
    PeakSummary summary(file->pcmFile, peaks, blocks, LayoutOf<Sample, Channels>(), HelpersFor(blocks));
    for (uint64_t j = 1; j <= blocks;) {
        if (!reportUpTo(j * FRAMES_PER_BLOCK))
            return Drawing::Cancelled;
        const uint64_t last = std::min(blocks, nextReport / FRAMES_PER_BLOCK);
        if (!summary.Through(last))
            return summary.WriteFailed() ? Drawing::Unwritten : Drawing::Unread;
        file->peakSize = uint32_t(last * blockBytes);
        j = last + 1;
    }
    return reportUpTo(frames) ? Drawing::Done : Drawing::Cancelled;
}

// Any other format gets an empty peak file.
Drawing DrawBlocksOfFormat(TempAudioFile* file, OperationProgress* progress, platform::File* peaks)
{
    const int format = file->bitsPerSample * 10 + file->channels;
    switch (format) {
    case 81:
        return DrawBlocks<uint8_t, 1>(file, progress, peaks);
    case 82:
        return DrawBlocks<uint8_t, 2>(file, progress, peaks);
    case 161:
        return DrawBlocks<int16_t, 1>(file, progress, peaks);
    case 162:
        return DrawBlocks<int16_t, 2>(file, progress, peaks);
    default:
        return Drawing::Done;
    }
}

} // namespace

int DrawPeakFile(TempAudioFile* file, OperationProgress* progress)
{
    if (!file->pcmFile && file->pcmSize > 0) {
        ReportError(__FILE__, __LINE__, "DrawPeakFile: the PCM file is not mapped");
        return RESULT_FAILED;
    }
    platform::File peaks =
        platform::File::Open(file->peakPath, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    if (!peaks.IsOpen()) {
        ShowMessageText("DrawPeakFile: Failed to open peak file %s", file->peakPath);
        return RESULT_FAILED;
    }
    file->peakSize = 0;
    progress->SetMessage("Drawing the waveform...", 1);
    progress->SetRange(file->pcmSize / 100);
    const Drawing drawn = DrawBlocksOfFormat(file, progress, &peaks);
    if (drawn == Drawing::Unread) {
        ShowSystemErrorText("DrawPeakFile: Failed to read %s", file->pcmPath);
        peaks.Close();
        file->peakSize = 0;
        return RESULT_FAILED;
    }
    // Blocks summarised ahead of a cancel are no part of the file; a peak
    // file cut short by a full disk must not pass for a finished one.
    const bool cut = drawn != Drawing::Cancelled || peaks.Truncate(file->peakSize);
    if (drawn == Drawing::Unwritten || !cut || !peaks.Close()) {
        ShowSystemErrorText("DrawPeakFile: Failed to write peak file %s", file->peakPath);
        file->peakSize = 0;
        return RESULT_FAILED;
    }
    return drawn == Drawing::Cancelled ? RESULT_CANCELLED : RESULT_OK;
}
