/*
 * Checks DrawPeakFile, which reduces the PCM data of a temp record to a small file of loudness
 * peaks. Draw stores the samples, maps them for reading, runs the routine and unmaps them; the
 * tests then compare the peak file, peakSize, the progress reports and the error boxes. Short
 * inputs have their expected bytes written by hand, which also checks ReferencePeaks, and that
 * model then gives the expected bytes for long random inputs. Further tests cancel half-way or
 * make file calls fail.
 */
#include <cerrno>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "TempAudioFileFixture.h"
#include "platform/FileFaults.h"
#include "tests/editor/ui/FakeOperationDialog.h"

using platform::FileOp;
using platform::InjectFileFault;

namespace {

class TempAudioFilePeaksTest : public TempAudioFileFixture {
protected:
    // Draws the peaks of `pcm` in the given format; returns DrawPeakFile's result.
    int Draw(TempAudioFile* file, const std::vector<uint8_t>& pcm, int bits, int channels,
             FakeOperationDialog* watcher = nullptr)
    {
        // Fill closes its write map before it returns, so the PCM file has to be mapped again for
        // the drawing.
        Fill(file, pcm, bits, channels);
        EXPECT_EQ(DocMemMapFile(file, PCM_FILE, MAP_READ), RESULT_OK);
        const int result = DrawPeakFile(file, watcher ? watcher : &progress);
        EXPECT_EQ(CloseMemMapFile(file, PCM_FILE), 1);
        return result;
    }

    FakeOperationDialog progress;
};

int16_t Sample16(const std::vector<uint8_t>& pcm, size_t at)
{
    // Samples are stored low byte first: 0x00 0x80 gives 0x8000, which as a signed value is
    // -32768.
    return int16_t(uint16_t(pcm[at] | pcm[at + 1] << 8));
}

// The peak rules written out frame by frame, as plainly as they are stated.
std::vector<uint8_t> ReferencePeaks(const std::vector<uint8_t>& pcm, int bits, int channels)
{
    std::vector<uint8_t> peaks;
    if ((bits != 8 && bits != 16) || (channels != 1 && channels != 2))
        return peaks;
    const size_t frameBytes = size_t(channels * bits / 8);
    // Both extremes start from 0, so silence gives zeros, and a block with no negative sample has
    // magnitude 0.
    int maximum[2] = {0, 0};
    int magnitude[2] = {0, 0};
    // The division drops a last frame that was cut short.
    for (size_t k = 0; k < pcm.size() / frameBytes; ++k) {
        for (int c = 0; c < channels; ++c) {
            const size_t at = k * frameBytes + size_t(c * bits / 8);
            // Dividing rounds toward zero, so -255 becomes 0 and -256 becomes -1; a right shift by
            // 8 would turn -255 into -1. An 8-bit sample is unsigned with its middle at 128, so 0
            // becomes -128.
            const int v = bits == 8 ? pcm[at] - 128 : Sample16(pcm, at) / 256;
            if (v > maximum[c])
                maximum[c] = v;
            else if (v < -magnitude[c])
                magnitude[c] = -v;
        }
        // Frame k has already been counted when the block closes. Frames 0 to 32 thus make a first
        // block of 33 frames, 33 to 64 the next one of 32, and frames after the last multiple of
        // 32 give no bytes.
        if (k != 0 && k % 32 == 0) {
            for (int c = 0; c < channels; ++c) {
                // One byte is enough for either value: the magnitude reaches 128 at most, stored
                // as 0x80.
                peaks.push_back(uint8_t(maximum[c]));
                peaks.push_back(uint8_t(magnitude[c]));
                maximum[c] = magnitude[c] = 0;
            }
        }
    }
    return peaks;
}

struct Sample {
    int frame;
    int channel;
    int value; // raw: 0..255 for 8-bit, signed for 16-bit
};

// `frames` frames of silence with the given samples set.
std::vector<uint8_t> Frames(int bits, int channels, int frames, const std::vector<Sample>& samples)
{
    const int width = bits / 8;
    // Silence is the middle of the range, 128 in unsigned 8-bit audio and 0 in signed 16-bit
    // audio.
    std::vector<uint8_t> pcm(size_t(frames * channels * width), bits == 8 ? 128 : 0);
    for (const Sample& s : samples) {
        const size_t at = size_t((s.frame * channels + s.channel) * width);
        // The low byte goes first, as Sample16 reads it: -512 is 0xFE00 and is stored as 0x00,
        // 0xFE.
        pcm[at] = uint8_t(s.value & 0xFF);
        if (width == 2)
            pcm[at + 1] = uint8_t((s.value >> 8) & 0xFF);
    }
    return pcm;
}

// Samples whose loudness changes every 37 frames, out of step with the
// blocks, so that each block's extremes differ.
std::vector<uint8_t> Program(int bits, int channels, int frames, unsigned seed)
{
    // For a given seed mt19937 yields the same sequence on every platform, so a failing run can be
    // repeated.
    std::mt19937 random(seed);
    std::vector<uint8_t> pcm;
    const int full = bits == 8 ? 127 : 32767;
    int amplitude = 0;
    for (int k = 0; k < frames; ++k) {
        if (k % 37 == 0)
            amplitude = int(random() % unsigned(full + 1));
        for (int c = 0; c < channels; ++c) {
            const int value = int(random() % unsigned(2 * amplitude + 1)) - amplitude;
            if (bits == 8) {
                pcm.push_back(uint8_t(value + 128));
            } else {
                pcm.push_back(uint8_t(value & 0xFF));
                pcm.push_back(uint8_t((value >> 8) & 0xFF));
            }
        }
    }
    return pcm;
}

struct Format {
    int bits;
    int channels;
};

const Format FORMATS[] = {{8, 1}, {8, 2}, {16, 1}, {16, 2}};

} // namespace

TEST_F(TempAudioFilePeaksTest, BlocksFollowTheRulesByteForByte)
{
    struct Case {
        const char* what;
        int bits;
        int channels;
        std::vector<uint8_t> pcm;
        std::vector<uint8_t> peaks;
    };
    // This is 64 whole frames and the left half of one more. Were that half read, it would count
    // as frame 64 and close a second block; the four bytes expected are the first block alone.
    std::vector<uint8_t> cutLastFrame = Frames(16, 2, 64, {});
    cutLastFrame.insert(cutLastFrame.end(), {0xFF, 0x7F});
    // A block gives the maximum and then the magnitude, for the left channel first in stereo. In
    // the second case 12800 / 256 = 50 and -6400 / 256 = -25, so the bytes are 50, 25. In 8-bit
    // stereo 133 - 128 = 5 on the left and 121 - 128 = -7 on the right give 5, 0, 0, 7.
    const std::vector<Case> cases = {
        {"32 frames give no block", 16, 1, Frames(16, 1, 32, {{31, 0, 20000}}), {}},
        {"the first block covers 33 frames", 16, 1, Frames(16, 1, 33, {{0, 0, -6400}, {32, 0, 12800}}), {50, 25}},
        {"frames 33 to 63 have no block", 16, 1, Frames(16, 1, 64, {{40, 0, 32767}, {63, 0, -32768}}), {0, 0}},
        {"the second block covers frames 33 to 64", 16, 1,
         Frames(16, 1, 65, {{32, 0, 32767}, {33, 0, 256}, {64, 0, -512}}), {127, 0, 1, 2}},
        {"16-bit full scale", 16, 1, Frames(16, 1, 33, {{1, 0, 32767}, {2, 0, -32768}}), {127, 0x80}},
        {"16-bit -255 and 255 reduce to 0", 16, 1, Frames(16, 1, 33, {{1, 0, -255}, {2, 0, 255}}), {0, 0}},
        {"16-bit -256 and 511 reduce to -1 and 1", 16, 1, Frames(16, 1, 33, {{1, 0, -256}, {2, 0, 511}}), {1, 1}},
        {"8-bit 0 gives the magnitude byte 0x80", 8, 1, Frames(8, 1, 33, {{5, 0, 0}, {6, 0, 255}}), {127, 0x80}},
        {"8-bit silence gives zeros", 8, 1, Frames(8, 1, 40, {}), {0, 0}},
        {"16-bit stereo: left then right", 16, 2,
         Frames(16, 2, 33, {{3, 0, 2560}, {4, 0, -5120}, {7, 1, 7680}, {8, 1, -10240}}), {10, 20, 30, 40}},
        {"8-bit stereo: left then right", 8, 2, Frames(8, 2, 33, {{1, 0, 133}, {2, 1, 121}}), {5, 0, 0, 7}},
        {"a cut last frame is never read", 16, 2, cutLastFrame, {0, 0, 0, 0}},
        {"an empty file", 16, 2, {}, {}},
        {"24-bit audio gets an empty peak file", 24, 1, std::vector<uint8_t>(300, 0x40), {}},
        {"three channels get an empty peak file", 16, 3, std::vector<uint8_t>(600, 0x40), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempAudioFile file = NewRecord("work_1");
        FillPeaks(&file, {1, 2, 3, 4, 5, 6, 7, 8, 9}); // a longer old peak file is replaced
        EXPECT_EQ(Draw(&file, c.pcm, c.bits, c.channels), RESULT_OK);
        EXPECT_EQ(file.peakSize, c.peaks.size());
        EXPECT_EQ(ReadBytes(file.peakPath), c.peaks);
        EXPECT_EQ(ReferencePeaks(c.pcm, c.bits, c.channels), c.peaks) << "the reference model disagrees";
        EXPECT_EQ(CleanupTempAudioFile(&file, 0), RESULT_OK);
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

// Long programme material crosses many blocks and progress reports, where a
// block is split between two reports.
TEST_F(TempAudioFilePeaksTest, LongFilesMatchTheFrameByFrameRules)
{
    for (const Format& format : FORMATS) {
        SCOPED_TRACE(std::to_string(format.bits) + " bits, " + std::to_string(format.channels) + " channels");
        const int frames = 40000 + 17;
        const std::vector<uint8_t> pcm = Program(format.bits, format.channels, frames, 7);
        TempAudioFile file = NewRecord("work_2");
        FakeOperationDialog progress;
        EXPECT_EQ(Draw(&file, pcm, format.bits, format.channels, &progress), RESULT_OK);
        // The last of the 40017 frames is number 40016, and 40016 / 32 gives 1250 blocks: 2500
        // bytes in mono, 5000 in stereo. The 16 frames after frame 40000 belong to no block.
        EXPECT_EQ(file.peakSize, uint32_t((frames - 1) / 32 * 2 * format.channels));
        EXPECT_EQ(ReadBytes(file.peakPath), ReferencePeaks(pcm, format.bits, format.channels));

        EXPECT_EQ(progress.messages, std::vector<std::string>{"Drawing the waveform..."});
        EXPECT_EQ(progress.resets, 1);
        EXPECT_EQ(progress.ranges, std::vector<uint32_t>{uint32_t(pcm.size() / 100)});
        std::vector<uint32_t> reports;
        // A report follows each full 8192 bytes, in units of 100 bytes, and the shorter rest gets
        // none. In 8-bit mono there are 40017 bytes, so the positions are 81, 163, 245 and 327.
        for (size_t done = 8192; done <= pcm.size(); done += 8192)
            reports.push_back(uint32_t(done / 100));
        EXPECT_EQ(progress.positions, reports);
        EXPECT_EQ(CleanupTempAudioFile(&file, 0), RESULT_OK);
    }
}

// Cancel is read right after each report of 8192 bytes: the blocks closed
// before the report that saw it stay in the file and in peakSize.
TEST_F(TempAudioFilePeaksTest, CancelKeepsTheBlocksWrittenSoFar)
{
    for (const Format& format : FORMATS) {
        SCOPED_TRACE(std::to_string(format.bits) + " bits, " + std::to_string(format.channels) + " channels");
        const int frameBytes = format.bits / 8 * format.channels;
        const std::vector<uint8_t> pcm = Program(format.bits, format.channels, 5 * 8192 / frameBytes, 11);
        TempAudioFile file = NewRecord("import_1");
        FakeOperationDialog progress;
        progress.CancelAtCall(2);
        EXPECT_EQ(Draw(&file, pcm, format.bits, format.channels, &progress), RESULT_CANCELLED);
        EXPECT_EQ(progress.setPosCalls, 2);
        // In 8-bit mono the second report comes at 16384 bytes, after frames 0 to 16383. The block
        // that frame 16384 would close is still open, so 512 - 1 = 511 blocks are in the file.
        const size_t blocks = 2 * 8192 / size_t(frameBytes) / 32 - 1;
        std::vector<uint8_t> expected = ReferencePeaks(pcm, format.bits, format.channels);
        expected.resize(blocks * 2 * size_t(format.channels));
        EXPECT_EQ(file.peakSize, expected.size());
        EXPECT_EQ(ReadBytes(file.peakPath), expected);
        EXPECT_EQ(CleanupTempAudioFile(&file, 0), RESULT_OK);
    }
}

// Over a minute of audio the blocks are summarised by several threads, a
// piece at a time, while the blocks already done are written and reported:
// the file, the reports and a cancel half-way come out as on one thread.
TEST_F(TempAudioFilePeaksTest, FilesSharedAmongThreadsMatchTheRulesAndStopWhereCancelled)
{
    const int frames = (1 << 16) * 32 + 5 * 2048 * 32 + 1000 + 33; // past the sharing limit, a piece cut short
    for (const Format& format : FORMATS) {
        SCOPED_TRACE(std::to_string(format.bits) + " bits, " + std::to_string(format.channels) + " channels");
        const std::vector<uint8_t> pcm = Program(format.bits, format.channels, frames, 5);
        const std::vector<uint8_t> reference = ReferencePeaks(pcm, format.bits, format.channels);
        TempAudioFile file = NewRecord("work_5");
        FakeOperationDialog whole;
        EXPECT_EQ(Draw(&file, pcm, format.bits, format.channels, &whole), RESULT_OK);
        EXPECT_EQ(file.peakSize, reference.size());
        EXPECT_TRUE(ReadBytes(file.peakPath) == reference);
        EXPECT_EQ(whole.positions.size(), pcm.size() / 8192);
        EXPECT_EQ(whole.positions.back(), uint32_t(pcm.size() / 8192 * 8192 / 100));

        const int frameBytes = format.bits / 8 * format.channels;
        const int cancelAt = int(whole.positions.size()) / 2 + 3;
        FakeOperationDialog stopped;
        stopped.CancelAtCall(cancelAt);
        // The same record is drawn again, so the complete peak file of the first run must give way
        // to the shorter one.
        EXPECT_EQ(Draw(&file, pcm, format.bits, format.channels, &stopped), RESULT_CANCELLED);
        EXPECT_EQ(stopped.setPosCalls, cancelAt);
        std::vector<uint8_t> kept = reference;
        // In 8-bit mono there are 296 reports, and the cancel comes at 148 + 3 = 151. By then 151
        // * 8192 / 32 = 38656 blocks have begun and the last is still open, so 38655 blocks, or
        // 77310 bytes, stay.
        kept.resize((size_t(cancelAt) * 8192 / size_t(frameBytes) / 32 - 1) * 2 * size_t(format.channels));
        EXPECT_EQ(file.peakSize, kept.size());
        EXPECT_TRUE(ReadBytes(file.peakPath) == kept);
        EXPECT_EQ(CleanupTempAudioFile(&file, 0), RESULT_OK);
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

// The PCM data is read through the file, on whichever thread summarises a
// piece; a failed read anywhere fails the drawing with its reason, and what
// was written of the peak file does not count.
TEST_F(TempAudioFilePeaksTest, FailedReadIsAFailureWithAMessage)
{
    struct Case {
        const char* what;
        int frames;
        int skip; // reads that pass first
    };
    const Case cases[] = {
        {"the only read of a short file", 5000, 0},
        {"a later piece of a file shared among threads", (1 << 16) * 32 + 100, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        TempAudioFile file = NewRecord("work_6");
        // The fault lets c.skip reads of the PCM file pass first, so in the long file the failure
        // comes after part of the data has been read.
        InjectFileFault(FileOp::Read, ".pcm", EIO, 1, c.skip);
        EXPECT_EQ(Draw(&file, Program(16, 2, c.frames, 13), 16, 2), RESULT_FAILED);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{WithSystemText(
                                     std::string("DrawPeakFile: Failed to read ") + file.pcmPath, EIO)});
        EXPECT_EQ(file.peakSize, 0u);
        platform::ClearFileFaults();
        EXPECT_EQ(CleanupTempAudioFile(&file, 0), RESULT_OK);
    }
}

// A peak file cut short must never pass for a finished one.
TEST_F(TempAudioFilePeaksTest, FailedWriteOrCloseIsAFailureWithAMessage)
{
    // A full disk may show only when the file is closed, so a failure at either step has to fail
    // the drawing, with the same message.
    for (FileOp op : {FileOp::Write, FileOp::Close}) {
        boxes.Clear();
        // The record's empty files are made before the fault is set, so that it meets the drawing
        // and not the setup.
        TempAudioFile file = NewRecord("work_3");
        InjectFileFault(op, ".pek", ENOSPC);
        EXPECT_EQ(Draw(&file, Program(16, 2, 5000, 3), 16, 2), RESULT_FAILED);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{WithSystemText(
                                     std::string("DrawPeakFile: Failed to write peak file ") + file.peakPath, ENOSPC)});
        EXPECT_EQ(file.peakSize, 0u);
        platform::ClearFileFaults();
    }
}

TEST_F(TempAudioFilePeaksTest, PeakFileThatCannotBeCreatedIsReported)
{
    TempAudioFile file = NewRecord("work_4");
    FillPeaks(&file, {1, 2});
    ASSERT_EQ(DocMemMapFile(&file, PEAK_FILE, MAP_READ), RESULT_OK); // held, so it cannot be rewritten
    EXPECT_EQ(Draw(&file, Frames(8, 1, 40, {}), 8, 1), RESULT_FAILED);
    // This text carries no system error part, unlike the messages for failed reads and writes.
    EXPECT_EQ(boxes.Last(), std::string("DrawPeakFile: Failed to open peak file ") + file.peakPath);
    EXPECT_EQ(CloseMemMapFile(&file, PEAK_FILE), 1);
    // The drawing gave up before it changed the file, so the old peaks are still there.
    EXPECT_EQ(ReadBytes(file.peakPath), (std::vector<uint8_t>{1, 2}));
}
