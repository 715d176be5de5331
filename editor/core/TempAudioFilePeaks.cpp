#include "TempAudioFile.h"

#include <algorithm>
#include <bit>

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
bool WriteBlock(const PeakAccumulator<Sample, Channels>& block, PeakFileWriter* writer)
{
    Sample highs[Channels];
    Sample lows[Channels];
    block.Extremes(highs, lows);
    uint8_t bytes[2 * Channels];
    for (int channel = 0; channel < Channels; ++channel) {
        bytes[2 * channel] = uint8_t(std::max(0, Reduce(highs[channel])));
        bytes[2 * channel + 1] = uint8_t(std::max(0, -Reduce(lows[channel])));
    }
    return writer->Put(bytes, sizeof bytes);
}

// Block j (from 1) closes after frame 32 j and covers the 32 frames before
// it, the first block frame 0 as well. Progress is reported after the frame
// that completes each 8192 bytes; such a frame never closes a block, so the
// reports due before a block's close are made before the block is written,
// in the order a frame-by-frame walk would make them.
template <typename Sample, int Channels>
int DrawBlocks(TempAudioFile* file, OperationProgress* progress, PeakFileWriter* writer)
{
    constexpr uint64_t frameBytes = Channels * sizeof(Sample);
    constexpr uint64_t framesPerReport = REPORT_BYTES / frameBytes;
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
    PeakAccumulator<Sample, Channels> block;
    block.Fold(file->pcmView, Channels); // frame 0 belongs to the first block
    for (uint64_t j = 1; j <= blocks; ++j) {
        const uint64_t close = j * FRAMES_PER_BLOCK;
        if (!reportUpTo(close))
            return RESULT_CANCELLED;
        block.Fold(file->pcmView + (close - FRAMES_PER_BLOCK + 1) * frameBytes, FRAMES_PER_BLOCK * Channels);
        if (!WriteBlock(block, writer))
            return RESULT_FAILED;
        file->peakSize += 2 * Channels;
        block.Reset();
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
