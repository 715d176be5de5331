/*
 * Checks the conversion of one audio work file into another of a different depth, channel count
 * and rate. Most tests fill and map a source with Source, convert it into a new record with
 * Convert, then compare the target's bytes, sizes and format, the message boxes and the calls on
 * the progress dialog. Samples in the tables are centred at 0, and Pcm turns both sources and
 * expected results into stored bytes, so the two sides share one encoding. Failures are provoked
 * by unusable formats, a target that is too large, a cancelling dialog or injected file faults.
 * The caller owns both records and cleans up whatever the conversion left mapped.
 */
#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ConvertAudioFile.h"
#include "TempAudioFileFixture.h"
#include "platform/FileFaults.h"
#include "tests/editor/ui/FakeOperationDialog.h"

using platform::FileOp;
using platform::InjectFileFault;

namespace {

constexpr AudioFormat Mono8(int32_t rate = 44100)
{
    return {8, 1, rate};
}
constexpr AudioFormat Stereo8(int32_t rate = 44100)
{
    return {8, 2, rate};
}
constexpr AudioFormat Mono16(int32_t rate = 44100)
{
    return {16, 1, rate};
}
constexpr AudioFormat Stereo16(int32_t rate = 44100)
{
    return {16, 2, rate};
}

// Sample values centred at 0, stored as the format stores them.
std::vector<uint8_t> Pcm(const AudioFormat& format, const std::vector<int>& values)
{
    std::vector<uint8_t> bytes;
    for (int value : values) {
        // 8-bit samples are stored unsigned around 128: -128 becomes 0, 0 becomes 128 and 127
        // becomes 255.
        if (format.bits == 8) {
            bytes.push_back(uint8_t(value + 128));
        } else {
            // 16-bit samples are stored low byte first in two's complement: 256 becomes 00 01 and
            // -2 becomes FE FF.
            bytes.push_back(uint8_t(value & 0xff));
            bytes.push_back(uint8_t((value >> 8) & 0xff));
        }
    }
    return bytes;
}

// Each test gets a new fixture and so an empty progress record, but the cases of a table within
// one test share it, along with the message boxes unless they are cleared.
class ConvertAudioFileTest : public TempAudioFileFixture {
protected:
    // A clipboard-like source holding `values`, mapped for reading.
    TempAudioFile Source(const AudioFormat& format, const std::vector<int>& values)
    {
        // The mapping goes with the returned record, so the caller ends it with
        // CleanupTempAudioFile. A failed mapping is only noted here, because a fatal assertion
        // can't be used in a function that returns a value.
        TempAudioFile file = NewRecord("clip");
        Fill(&file, Pcm(format, values), format.bits, format.channels, format.sampleRate);
        EXPECT_EQ(DocMemMapFile(&file, PCM_FILE, MAP_READ), RESULT_OK);
        return file;
    }

    int Convert(TempAudioFile* src, TempAudioFile* dst, const AudioFormat& to, int mixToMono = 0)
    {
        return ConvertAudioFile(src, dst, to.bits, to.channels, to.sampleRate, 1, &progress, mixToMono);
    }

    // Replaces the first % only. A text without one makes replace throw, since find then returns
    // npos. The text is taken by value, so the table keeps its placeholder.
    static std::string WithPath(std::string text, const std::string& path)
    {
        return text.replace(text.find('%'), 1, path);
    }

    FakeOperationDialog progress;
};

// Both sides of every rule on a few frames each, worked out by hand from the
// rules: depth, channels, then rate; 8-bit values are written centred here.
TEST_F(ConvertAudioFileTest, ConvertsByteForByte)
{
    struct Case {
        const char* what;
        AudioFormat from;
        // Single samples, not frames: stereo values alternate left and right.
        std::vector<int> source;
        AudioFormat to;
        int mixToMono;
        std::vector<int> expected;
    };
    // Five stereo frames, used for both ways to mono. Adding gives 40000, -40000, 50, -7 and
    // 65534, with the large ones clamped to 32000 either way. Mixing halves the sums: -7 becomes
    // -3, toward zero, and 32767 is still clamped to 32000.
    const std::vector<int> pairs = {20000, 20000, -20000, -20000, 100, -50, -3, -4, 32767, 32767};
    // Depth changes by a factor of 256. Down to 8 bits, mono shifts, so -1 stays -1 and -257 gives
    // -2, while stereo divides, giving 0 and -1. Divided before adding, 256 and 512 make 1 + 2 =
    // 3. From 11025 to 44100 Hz, the 8-bit 4 is 1024 in 16 bits; the three frames inserted after 0
    // hold 256, 341 and 512, which are 1024 divided by 4, 3 and 2, and the last frame is repeated.
    const std::vector<Case> cases = {
        {"insertion repeats the next frame", Mono16(22050), {0, 100, 200, 300}, Mono16(44100), 0,
         {0, 50, 100, 100, 200, 200, 300, 300}},
        {"decimation", Mono16(44100), {0, 100, 200, 300, 400, 500, 600, 700}, Mono16(22050), 0, {0, 100, 300, 500}},
        {"8 to 16 bits, mono", Mono8(), {-128, -127, -1, 0, 1, 127}, Mono16(), 0,
         {-32768, -32512, -256, 0, 256, 32512}},
        {"8 to 16 bits, stereo", Stereo8(), {-128, 127, 0, 1}, Stereo16(), 0, {-32768, 32512, 0, 256}},
        {"16 to 8 bits, mono shifts", Mono16(), {-1, -256, -257, 255, 256, 32767, -32768, 0}, Mono8(), 0,
         {-1, -1, -2, 0, 1, 127, -128, 0}},
        {"16 to 8 bits, stereo divides toward zero", Stereo16(), {-1, -256, -257, 255, 256, 32767, -32768, 0},
         Stereo8(), 0, {0, -1, -1, 0, 1, 127, -128, 0}},
        {"stereo to mono adds and clamps", Stereo16(), pairs, Mono16(), 0, {32000, -32000, 50, -7, 32000}},
        {"stereo to mono mixes toward zero and clamps", Stereo16(), pairs, Mono16(), 1,
         {20000, -20000, 25, -3, 32000}},
        {"8-bit stereo to mono adds and clamps", Stereo8(), {72, 72, -128, -128, 2, -2}, Mono8(), 0, {127, -127, 0}},
        {"8-bit stereo to mono mixes and clamps", Stereo8(), {72, 72, -128, -128, 1, 2, -1, -2}, Mono8(), 1,
         {72, -127, 1, -1}},
        {"16-bit stereo to 8-bit mono divides before adding", Stereo16(), {-1, -1, 256, 512, 32767, 32767}, Mono8(),
         0, {0, 3, 127}},
        {"mono 11025 to stereo 44100 inserts toward the next frame", Mono8(11025), {0, 4}, Stereo16(44100), 0,
         {0, 0, 256, 256, 341, 341, 512, 512, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024}},
        {"stereo 44100 to mono 22050 decimates", Stereo16(44100),
         {0, 0, 256, 256, 512, 512, 768, 768, 1024, 1024, 1280, 1280, 1536, 1536, 1792, 1792}, Mono8(22050), 0,
         {0, 2, 6, 10}},
        {"target rounded up to whole frames", Stereo16(44100), {1, -1, 2, -2, 3, -3, 4, -4, 5, -5},
         Stereo16(22050), 0, {1, -1, 2, -2, 4, -4}},
        {"single-precision ratio makes 3 x 5/3 frames 4", Mono8(3), {0, 30, 60}, Mono8(5), 0, {0, 30, 30, 60}},
        {"equal formats copy", Stereo16(), {1, -2, 3, -4}, Stereo16(), 0, {1, -2, 3, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempAudioFile src = Source(c.from, c.source);
        TempAudioFile dst = NewRecord("temp_a");
        ASSERT_EQ(Convert(&src, &dst, c.to, c.mixToMono), RESULT_OK);
        EXPECT_EQ(dst.bitsPerSample, c.to.bits);
        EXPECT_EQ(dst.channels, c.to.channels);
        EXPECT_EQ(dst.sampleRate, c.to.sampleRate);
        // A successful conversion leaves the target mapped for reading. The assertion stops the
        // test before a null view would be read.
        ASSERT_NE(dst.pcmView, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(dst.pcmView, dst.pcmView + dst.pcmSize), Pcm(c.to, c.expected));
        EXPECT_EQ(src.bitsPerSample, c.from.bits); // the source is left as it was
        EXPECT_EQ(std::vector<uint8_t>(src.pcmView, src.pcmView + src.pcmSize), Pcm(c.from, c.source));
        // Both records are cleaned up in each pass, before the next case asks for records of the
        // same names.
        EXPECT_EQ(CleanupTempAudioFile(&dst, 0), RESULT_OK);
        EXPECT_EQ(CleanupTempAudioFile(&src, 0), RESULT_OK);
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

// Each product with a single-precision ratio is truncated, then the size is
// rounded up to whole target frames; sizes past 32 bits come out whole.
TEST_F(ConvertAudioFileTest, TargetSizeFollowsTheRatios)
{
    struct Case {
        uint32_t sourceSize;
        AudioFormat from;
        AudioFormat to;
        uint64_t expected;
    };
    // The 20-byte stereo source holds five 4-byte frames. Half the rate gives 10 bytes, two and a
    // half frames, which is rounded up to 12. Going to 8-bit mono as well halves three times: 2.5
    // is cut to 2, already whole with 1-byte frames. In the same way 2 bytes at a quarter of the
    // rate give 0.5, so 0.
    const std::vector<Case> cases = {
        {8, Mono16(22050), Mono16(44100), 16},
        {3, Mono8(3), Mono8(5), 4}, // 5/3 in single precision is below 5/3
        {20, Stereo16(44100), Stereo16(22050), 12},
        {20, Stereo16(44100), Mono8(22050), 2},
        {2, Mono8(44100), Mono8(11025), 0},
        {105840000, Stereo16(44100), Mono8(22050), 13230000},
        {6615000, Mono8(11025), Stereo16(44100), 105840000},
        {4000000000u, Mono8(), Stereo16(), 16000000000ull},
        // The product is exact: in single precision the size itself would round to 2^32.
        {4294967295u, Mono8(44100), Mono8(48000), 4674794494ull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertedPcmSize(c.sourceSize, c.from, c.to), c.expected) << c.sourceSize;
}

// The rate of 1 Hz lets a small source ask for a huge target: 20000 bytes * 2 for depth * 2 for
// channels * 100000 for rate is 8000000000. The refusal comes before the target is mapped or the
// progress dialog gets a message.
TEST_F(ConvertAudioFileTest, TargetTooLargeForAWorkFileIsRefused)
{
    TempAudioFile src = Source(Mono8(1), std::vector<int>(20000, 0));
    TempAudioFile dst = NewRecord("temp_a");
    EXPECT_EQ(Convert(&src, &dst, Stereo16(100000)), RESULT_FAILED);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                                 "ConvertAudioFile: The converted audio would take 8000000000 bytes, more than the "
                                 "4294967295 bytes an audio file can hold here."});
    EXPECT_EQ(dst.pcmSize, 0u);
    ExpectUnmapped(dst);
    EXPECT_TRUE(progress.messages.empty());
    EXPECT_EQ(CleanupTempAudioFile(&src, 0), RESULT_OK);
}

TEST_F(ConvertAudioFileTest, UnconvertibleFormatsAreRefused)
{
    struct Case {
        AudioFormat from;
        AudioFormat to;
        std::string message;
    };
    // Each case breaks a single field, so the message shows which side was refused and with what
    // values.
    const std::string tail = ".\nOnly 8 or 16 bits, 1 or 2 channels and a rate above 0 can be converted.";
    const std::vector<Case> cases = {
        {{24, 1, 44100}, Mono16(), "ConvertAudioFile: Cannot convert source audio of 24 bits, 1 channels and 44100 Hz"},
        {{16, 3, 44100}, Mono16(), "ConvertAudioFile: Cannot convert source audio of 16 bits, 3 channels and 44100 Hz"},
        {{16, 2, 0}, Mono16(), "ConvertAudioFile: Cannot convert source audio of 16 bits, 2 channels and 0 Hz"},
        {Mono16(), {12, 1, 44100}, "ConvertAudioFile: Cannot convert target audio of 12 bits, 1 channels and 44100 Hz"},
        {Mono16(), {8, 0, 44100}, "ConvertAudioFile: Cannot convert target audio of 8 bits, 0 channels and 44100 Hz"},
        {Mono16(), {8, 1, -1}, "ConvertAudioFile: Cannot convert target audio of 8 bits, 1 channels and -1 Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        boxes.Clear();
        // The source holds real samples and gets its bad format only after it is mapped. An empty
        // one wouldn't do, as a source without data converts to nothing instead of being refused.
        TempAudioFile src = Source(Mono16(), {1, 2, 3, 4});
        src.bitsPerSample = c.from.bits;
        src.channels = c.from.channels;
        src.sampleRate = c.from.sampleRate;
        TempAudioFile dst = NewRecord("temp_a");
        EXPECT_EQ(Convert(&src, &dst, c.to), RESULT_FAILED);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message + tail});
        EXPECT_EQ(dst.pcmSize, 0u);
        ExpectUnmapped(dst);
        EXPECT_EQ(CleanupTempAudioFile(&src, 0), RESULT_OK);
    }
    // Nothing clears the dialog between cases, so this one check covers them all.
    EXPECT_TRUE(progress.messages.empty());
}

// A clipboard never filled has format 0/0/0: it converts to nothing, with no
// ratio taken from its zeros, and the old target data is gone.
TEST_F(ConvertAudioFileTest, EmptySourceGivesAnEmptyTarget)
{
    TempAudioFile src = NewRecord("clip");
    TempAudioFile dst = NewRecord("temp_a");
    // The target starts with samples and peaks of its own, so that the zero sizes below prove they
    // were dropped. The peak file is read back too, since a size of 0 in the record says nothing
    // about the bytes on disk.
    Fill(&dst, Pcm(Mono8(), {1, 2, 3}), 8, 1);
    FillPeaks(&dst, {1, 2});
    EXPECT_EQ(Convert(&src, &dst, Stereo16(48000)), RESULT_OK);
    EXPECT_EQ(dst.pcmSize, 0u);
    EXPECT_EQ(dst.peakSize, 0u);
    EXPECT_EQ(dst.bitsPerSample, 16);
    EXPECT_EQ(dst.channels, 2);
    EXPECT_EQ(dst.sampleRate, 48000);
    EXPECT_TRUE(ReadBytes(dst.peakPath).empty());
    EXPECT_EQ(progress.messages, (std::vector<std::string>{"Performing audio conversion...", "Drawing the waveform..."}));
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(CleanupTempAudioFile(&dst, 0), RESULT_OK);
}

// Progress follows the source position every 8192 bytes, skipped frames
// included, then the peaks of the target are drawn and mapped.
TEST_F(ConvertAudioFileTest, ReportsProgressAndDrawsThePeaks)
{
    // 16384 samples are 32768 bytes, or 8192 stereo frames; half the rate leaves 4096 frames, the
    // 16384 bytes expected below.
    TempAudioFile src = Source(Stereo16(44100), std::vector<int>(16384, -512));
    TempAudioFile dst = NewRecord("temp_a");
    ASSERT_EQ(Convert(&src, &dst, Stereo16(22050)), RESULT_OK);
    EXPECT_EQ(progress.messages, (std::vector<std::string>{"Performing audio conversion...", "Drawing the waveform..."}));
    ASSERT_EQ(progress.ranges.size(), 2u);
    // Range and positions count in units of 100 bytes, rounded down: 32768 gives 327, and the
    // reports at 8192, 16384 and 24576 bytes give 81, 163 and 245.
    EXPECT_EQ(progress.ranges[0], 327u);
    ASSERT_GE(progress.positions.size(), 4u);
    // Only the first four positions belong to the conversion; drawing the peaks may add its own to
    // the same list.
    EXPECT_EQ(std::vector<uint32_t>(progress.positions.begin(), progress.positions.begin() + 4),
              (std::vector<uint32_t>{81, 163, 245, 327}));
    EXPECT_EQ(dst.pcmSize, 16384u);
    // 4096 frames give 127 peak blocks of left and right, each 0 high, 2 deep.
    ASSERT_EQ(dst.peakSize, 127u * 4);
    ASSERT_NE(dst.peakView, nullptr);
    EXPECT_EQ(std::vector<int8_t>(dst.peakView, dst.peakView + 4), (std::vector<int8_t>{0, 2, 0, 2}));
    EXPECT_EQ(CleanupTempAudioFile(&dst, 0), RESULT_OK);
    EXPECT_EQ(CleanupTempAudioFile(&src, 0), RESULT_OK);
}

// The source is 16384 bytes, so the first report, at 8192 bytes, comes after 4096 samples of 8192.
// Cancelling there returns without drawing peaks or showing a box, and the half-written target
// stays for the caller to clean up.
TEST_F(ConvertAudioFileTest, CancelAtTheFirstReportLeavesTheTargetToItsOwner)
{
    TempAudioFile src = Source(Mono16(), std::vector<int>(8192, 256));
    TempAudioFile dst = NewRecord("temp_a");
    progress.CancelAtCall(1);
    EXPECT_EQ(Convert(&src, &dst, Mono8()), RESULT_CANCELLED);
    EXPECT_EQ(progress.positions, std::vector<uint32_t>{81});
    EXPECT_EQ(progress.messages, std::vector<std::string>{"Performing audio conversion..."});
    ASSERT_NE(dst.pcmView, nullptr); // still mapped for writing
    // The last sample written is 256 / 256 = 1, stored as 129. The next byte is still 0, not the
    // 128 of silence, so nothing was written past the cancelled position.
    EXPECT_EQ(dst.pcmView[4095], 129);
    EXPECT_EQ(dst.pcmView[4096], 0);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(CleanupTempAudioFile(&dst, 0), RESULT_OK);
    EXPECT_FALSE(PathExists(dst.pcmPath));
    EXPECT_EQ(CleanupTempAudioFile(&src, 0), RESULT_OK);
}

// Skipping 47 frames of 48 lands on no multiple of 8192 before 24576 bytes;
// passing one still reports, so Cancel is read.
TEST_F(ConvertAudioFileTest, LargeSkipsStillReportAndCancel)
{
    // The 16384 bytes end before 24576, the first multiple of 8192 that steps of 48 would hit, so
    // a test for exact multiples would never report here.
    TempAudioFile src = Source(Mono8(48000), std::vector<int>(16384, 0));
    TempAudioFile dst = NewRecord("temp_a");
    progress.CancelAtCall(1);
    EXPECT_EQ(Convert(&src, &dst, Mono8(1000)), RESULT_CANCELLED);
    ASSERT_EQ(progress.positions.size(), 1u);
    // The step from 8160 to 8208 passes 8192. Reporting at 8192 itself gives 81 and after the
    // whole step 82, and both are accepted.
    EXPECT_GE(progress.positions[0], 81u);
    EXPECT_LE(progress.positions[0], 82u);
    EXPECT_EQ(CleanupTempAudioFile(&dst, 0), RESULT_OK);
    EXPECT_EQ(CleanupTempAudioFile(&src, 0), RESULT_OK);
}

// Sources and targets of many blocks each come out whole and in order: the
// last block of each is a part one, and the target is written to its end.
TEST_F(ConvertAudioFileTest, LongFilesGoThroughEveryBlockInOrder)
{
    // 200000 stereo frames, 800000 bytes. As 37 is odd, any 65536 samples in a row are all
    // different, so a lost or shifted sample shows up.
    std::vector<int> ramp(2 * 200000);
    std::vector<int> halved(ramp.size());
    for (size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = int(i * 37 % 65536) - 32768;
        // Division rounds toward zero, the rule for stereo going down to 8 bits.
        halved[i] = ramp[i] / 256;
    }
    struct Case {
        const char* what;
        AudioFormat from;
        std::vector<int> source;
        AudioFormat to;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"16 to 8 bits, stereo", Stereo16(), ramp, Stereo8(), halved},
        {"11025 Hz 8-bit mono to 44100 Hz 16-bit stereo", Mono8(11025), std::vector<int>(100000, 50),
         Stereo16(44100), std::vector<int>(8 * 100000, 50 * 256)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempAudioFile src = Source(c.from, c.source);
        TempAudioFile dst = NewRecord("temp_a");
        ASSERT_EQ(Convert(&src, &dst, c.to), RESULT_OK);
        ASSERT_NE(dst.pcmView, nullptr);
        EXPECT_TRUE(std::vector<uint8_t>(dst.pcmView, dst.pcmView + dst.pcmSize) == Pcm(c.to, c.expected));
        EXPECT_EQ(CleanupTempAudioFile(&dst, 0), RESULT_OK);
        EXPECT_EQ(CleanupTempAudioFile(&src, 0), RESULT_OK);
    }
}

// Each failing step shows the mapping layer's message, then its own, and
// stops with its result.
TEST_F(ConvertAudioFileTest, FailuresShowTheirTextsInOrder)
{
    // These names hide the function Pcm inside this test, so sample bytes are made through Source
    // here.
    enum Path { Pcm, Peak, SourcePcm };
    struct Case {
        const char* what;
        FileOp op;
        Path path;
        // How many matching operations succeed before the fault. The target is opened first for
        // writing and then for reading, so 0 fails the write map and 1 the read map; the peak file
        // is likewise first drawn, then mapped.
        int skip;
        std::vector<std::string> texts; // % stands for the file of `path`
        // The results differ by step: a failed write map gives OEC_OPERATION_FAILED and failed
        // peak drawing RESULT_CANCELLED, the others RESULT_FAILED.
        int result;
    };
    const std::string systemError = "\nSystem Error Msg: ";
    const std::vector<Case> cases = {
        {"write map", FileOp::Open, Pcm, 0,
         {"DocMemMapFile: Error: (13) Failed to open file %", "ConvertAudioFile - Failed to open write map to target file: %"},
         OEC_OPERATION_FAILED},
        {"closing the write map", FileOp::Unmap, Pcm, 0,
         {"CloseMemMapFile: Failed to unmap view of file %.  Error: 13",
          "ConvertAudioFile - Perform Action: Failed to close map to target file: %"},
         RESULT_FAILED},
        {"read map", FileOp::Open, Pcm, 1,
         {"DocMemMapFile: Error: (13) Failed to open file %", "ConvertAudioFile: Failed to open read to target file: %"},
         RESULT_FAILED},
        {"peak drawing", FileOp::Open, Peak, 0, {"DrawPeakFile: Failed to open peak file %"}, RESULT_CANCELLED},
        {"peak read map", FileOp::Open, Peak, 1,
         {"DocMemMapFile: Failed to open file %", "ConvertAudioFile: Failed to open read to target file: %"},
         RESULT_FAILED},
        {"reading the source", FileOp::Read, SourcePcm, 0, {"ConvertAudioFile: Failed to read source file %"},
         RESULT_FAILED},
        {"writing the target", FileOp::Write, Pcm, 0, {"ConvertAudioFile: Failed to write target file %"},
         RESULT_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        TempAudioFile src = Source(Mono8(), std::vector<int>(100, 5));
        TempAudioFile dst = NewRecord("temp_a");
        const std::string path = c.path == Pcm ? dst.pcmPath : c.path == Peak ? dst.peakPath : src.pcmPath;
        // Set only after the source has been filled and mapped, so that the skip count starts with
        // the conversion's own file operations. EACCES is the 13 in the expected texts.
        InjectFileFault(c.op, path, EACCES, 1, c.skip);
        EXPECT_EQ(Convert(&src, &dst, Stereo16(22050)), c.result);
        std::vector<std::string> expected;
        for (const std::string& text : c.texts) {
            // Searching backwards from position 0 tests whether the text starts with the name.
            // Messages of the mapping layer, and those for reading the source or writing the
            // target, end with the system's error text; the rest carry only the path.
            const bool fromTheLayer = text.rfind("DocMemMapFile", 0) == 0 || text.rfind("CloseMemMapFile", 0) == 0;
            const bool fromTheWalk = text.find("Failed to read source") != std::string::npos
                || text.find("Failed to write target") != std::string::npos;
            expected.push_back(fromTheLayer || fromTheWalk ? WithSystemText(WithPath(text, path), EACCES)
                                                           : WithPath(text, path));
        }
        EXPECT_EQ(boxes.Texts(), expected);
        // Whichever step failed, both records must still be in a state that their owner can clean
        // up.
        EXPECT_EQ(CleanupTempAudioFile(&dst, 0), RESULT_OK);
        EXPECT_EQ(CleanupTempAudioFile(&src, 0), RESULT_OK);
        // Drops a fault that was never reached, so that it can't strike the next case.
        platform::ClearFileFaults();
    }
}

} // namespace
