#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Generic.h"
#include "NoDesktopPrograms.h"
#include "ScratchFolder.h"
#include "platform/Clock.h"
#include "platform/HookSlot.h"
#include "platform/LastError.h"
#include "platform/WaveBackend.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/LaunchRecorder.h"
#include "platform/testing/MessageBoxRecorder.h"

using platform::WaveDirection;
using platform::testing::FakeWaveBackend;
using platform::testing::LaunchRecorder;
using platform::testing::MessageBoxRecorder;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // A null value removes the variable for the object's lifetime, which is how a test asks for
    // "not set" as opposed to "set to nothing".
    ScopedEnvironment(const char* name, const char* value) : name(name)
    {
        // The old text is copied at once because the pointer from getenv may no longer hold after
        // setenv or unsetenv.
        if (const char* old = std::getenv(name))
            previous = std::make_unique<std::string>(old);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Objects for the same variable may nest: they are destroyed in reverse order, so the inner
    // one puts back the outer one's value before the outer one restores the original.
    ~ScopedEnvironment()
    {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name;
    // Null means the variable did not exist before, which differs from an empty string. The
    // unique_ptr also rules out copies, so the restore runs once.
    std::unique_ptr<std::string> previous;
};

} // namespace

// --- Paths and formats ---------------------------------------------------

struct PathCase {
    const char* path;
    // 1 when a folder was split off, 0 when the path came back whole. A file directly under the
    // root counts as the second: "/root.txt" gives 0 and "/root.txt".
    int folderResult;
    const char* folder;
    const char* name;
    // Taken after the last dot of the whole path, so "/dir.v2/file" yields "v2/file". A dot at
    // index 0 does not count: ".profile" yields nothing, while "/music/.hidden" yields "hidden".
    const char* extension;
    // The name up to its last dot, so "archive.tar.gz" becomes "archive.tar". A name whose only
    // dot comes first stays whole.
    const char* baseName;
};

TEST(GenericPaths, SplitPathsIntoTheirParts)
{
    const PathCase cases[] = {
        {"/home/user/song.wav", 1, "/home/user", "song.wav", "wav", "song"},
        {"/data/archive.tar.gz", 1, "/data", "archive.tar.gz", "gz", "archive.tar"},
        {"./Generic.cpp", 1, ".", "Generic.cpp", "cpp", "Generic"},
        {"/music/.hidden", 1, "/music", ".hidden", "hidden", ".hidden"},
        {"/music/noext", 1, "/music", "noext", "", "noext"},
        {"/root.txt", 0, "/root.txt", "root.txt", "txt", "root"},
        {"plain.mp3", 0, "plain.mp3", "plain.mp3", "mp3", "plain"},
        {".profile", 0, ".profile", ".profile", "", ".profile"},
        {"/dir.v2/file", 1, "/dir.v2", "file", "v2/file", "file"},
        {"", 0, "", "", "", ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        // One uninitialised buffer serves all four calls. Each must write its own terminator even
        // when the result is empty, or the text of the call before would show through.
        char out[MAX_PATH_CHARS];
        EXPECT_EQ(GetFolderPart(c.path, out), c.folderResult);
        EXPECT_STREQ(out, c.folder);
        GetFileNamePart(c.path, out);
        EXPECT_STREQ(out, c.name);
        GetExtensionPart(c.path, out);
        EXPECT_STREQ(out, c.extension);
        GetFileBaseName(c.path, out);
        EXPECT_STREQ(out, c.baseName);
    }
}

TEST(GenericPaths, OverlongPathIsCutToTheBuffer)
{
    // The folder part has 401 characters and the name 300, so the name alone has to be cut to fit.
    const std::string path = "/" + std::string(400, 'a') + "/" + std::string(300, 'b');
    // The 8 extra bytes, filled with 'x', lie behind the size the functions may use and reveal a
    // write past it.
    char out[MAX_PATH_CHARS + 8];
    std::memset(out, 'x', sizeof out);
    GetFolderPart(path.c_str(), out);
    EXPECT_LT(std::strlen(out), size_t(MAX_PATH_CHARS));
    GetFileNamePart(path.c_str(), out);
    EXPECT_EQ(std::strlen(out), size_t(MAX_PATH_CHARS - 1));
    // This is the first byte beyond the limit; a terminator placed one too far would have replaced
    // the 'x'.
    EXPECT_EQ(out[MAX_PATH_CHARS], 'x');
}

TEST(GenericPaths, ProgramFolderFollowsTheOverrideAndRefusesTheRoot)
{
    char out[MAX_PATH_CHARS];
    {
        // The trailing slash is dropped from the result, so a file name can be joined on with a
        // single "/".
        ScopedEnvironment folder("WENDMOOR_PROGRAM_DIR", "/opt/wendmoor/");
        EXPECT_EQ(GetProgramFolder(out), 1);
        EXPECT_STREQ(out, "/opt/wendmoor");
    }
    {
        // Removing the slash here would leave an empty path, so the root is kept as text and
        // reported with 0.
        ScopedEnvironment folder("WENDMOOR_PROGRAM_DIR", "/");
        EXPECT_EQ(GetProgramFolder(out), 0);
        EXPECT_STREQ(out, "/");
    }
}

TEST(GenericPaths, FormatCodeComesFromAThreeLetterExtension)
{
    // Length decides first: an unknown ending of three letters such as "dat" counts as PCM, but
    // two or four letters give an empty code. The dot is needed too, so ".wav" is WAV and a bare
    // "wav" is nothing.
    const struct {
        const char* path;
        const char* code;
    } cases[] = {
        {"/a/song.wav", "WAV"}, {"/a/song.WAV", "WAV"}, {"/a/song.Mp3", "MP3"}, {"/a/song.wma", "WMA"},
        {"/a/song.oGg", "OGG"}, {"/a/song.dat", "PCM"}, {"/a/song.mpeg", ""},  {"/a/song.mp", ""},
        {"/a/song", ""},        {"x.wa", ""},           {".wav", "WAV"},       {"wav", ""},
        {"a", ""},              {"", ""},               {"/a/song.OGA", "OGG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        char code[4] = {'?', '?', '?', '?'};
        GetFormatCode(c.path, code);
        EXPECT_STREQ(code, c.code);
    }
}

TEST(GenericPaths, WritableFolderIsProbedWithoutTouchingExistingFiles)
{
    const ScratchFolder scratch;
    const std::string& folder = scratch.Path();
    // Occupies the first name the probe might pick, to show that an existing file is neither
    // overwritten nor deleted.
    const std::string taken = folder + "/write_check_0";
    // The temporary stream closes at the end of this statement, so "keep" is on disk before the
    // probe runs.
    std::ofstream(taken) << "keep";
    EXPECT_EQ(IsFolderWritable(folder.c_str()), 1);
    std::ifstream kept(taken);
    std::string content;
    kept >> content;
    EXPECT_EQ(content, "keep");
    // A probe file under the next number must not be left behind either.
    EXPECT_FALSE(std::filesystem::exists(folder + "/write_check_1"));
}

TEST(GenericPaths, MissingOrEmptyFolderIsNotWritable)
{
    EXPECT_EQ(IsFolderWritable("/nonexistent-wendmoor-folder"), 0);
    // Empty would otherwise probe the root of the file system.
    EXPECT_EQ(IsFolderWritable(""), 0);
    EXPECT_EQ(IsFolderWritable(nullptr), 0);
}

// --- Samples -------------------------------------------------------------

TEST(GenericSamples, ClampsStopShortOfTheTypeLimits)
{
    // The limits are symmetric, 127 and 32000 on either side of zero. That is why -128 becomes
    // -127 in 8 bits although int8_t could hold it, and 32767 becomes 32000 in 16 bits.
    const struct {
        int32_t value;
        int8_t clamped8;
        int16_t clamped16;
    } cases[] = {
        {-40000, -127, -32000}, {-32001, -127, -32000}, {-128, -127, -128}, {-127, -127, -127},
        {0, 0, 0},              {127, 127, 127},        {128, 127, 128},    {32767, 127, 32000},
        {40000, 127, 32000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Clamp8BitSample(c.value), c.clamped8);
        EXPECT_EQ(Clamp16BitSample(c.value), c.clamped16);
    }
}

TEST(GenericSamples, ConvertsBetweenEightAndSixteenBits)
{
    // 8-bit samples are unsigned with silence at 128, 16-bit ones signed around 0. Widening is
    // (value - 128) * 256: 1 gives -127 * 256 = -32512, and 255 gives 32512, not 32767.
    const uint8_t eight[] = {0, 1, 127, 128, 129, 255};
    int16_t sixteen[6] = {};
    // The last argument is the size of the input in bytes, not a number of samples: 6 bytes in
    // make 6 samples and 12 bytes out.
    EXPECT_EQ(ConvertSamples(8, 16, 2, eight, sixteen, sizeof eight), 0);
    const int16_t widened[] = {-32768, -32512, -256, 0, 256, 32512};
    EXPECT_EQ(std::vector<int16_t>(sixteen, sixteen + 6), std::vector<int16_t>(widened, widened + 6));

    // Narrowing rounds down, not towards zero: -1 lands in the step below silence and gives 127,
    // as -256 does, while 0 and 255 both give 128.
    const int16_t wide[] = {-32768, -1, -256, 0, 255, 256, 32767};
    uint8_t narrow[7] = {};
    EXPECT_EQ(ConvertSamples(16, 8, 1, wide, narrow, sizeof wide), 0);
    const uint8_t narrowed[] = {0, 127, 127, 128, 128, 129, 255};
    EXPECT_EQ(std::vector<uint8_t>(narrow, narrow + 7), std::vector<uint8_t>(narrowed, narrowed + 7));

    // Equal widths are a plain copy without any shift of the zero point.
    uint8_t copy[6] = {};
    ConvertSamples(8, 8, 1, eight, copy, sizeof eight);
    EXPECT_EQ(std::memcmp(copy, eight, sizeof eight), 0);
}

TEST(GenericSamples, UnusableArgumentsWriteNothing)
{
    MessageBoxRecorder boxes;
    const uint8_t eight[] = {1, 2};
    int16_t out[2] = {7, 7};
    // The return value is 0 here as it is after a successful conversion, so only the unchanged
    // output shows that nothing was done. An unsupported third argument or sample width is passed
    // over without a message.
    EXPECT_EQ(ConvertSamples(8, 16, 3, eight, out, 2), 0);
    EXPECT_EQ(ConvertSamples(8, 24, 1, eight, out, 2), 0);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(boxes.Count(), 0u);

    // Unlike the cases above, a null input is reported in a box. The answer has to be queued
    // before the call that opens it.
    boxes.Answer(platform::AnswerCancel); // no clipboard copy wanted
    EXPECT_EQ(ConvertSamples(8, 16, 1, nullptr, out, 2), 0);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().find("An error has occurred."), std::string::npos);
    EXPECT_NE(boxes.Last().find("(Generic::"), std::string::npos);
}

// --- Units ---------------------------------------------------------------

TEST(GenericUnits, ConvertsRatiosSemitonesPercentAndDecibels)
{
    float out = 0;
    const struct {
        // All four conversions share this signature, so one table can drive them.
        void (*convert)(float, float*);
        float in;
        // Semitones are 12 * log2(ratio), so 7 of them give 2^(7/12) = 1.4983. Decibels are 20 *
        // log10(percent / 100), so 50 gives -6.0206. Zero percent has no logarithm and is set to
        // -90; the way back from -90 gives 0.00316 percent, not zero.
        float expected;
        // Zero demands an exact result, used for the fixed points such as ratio 1 and 100 percent.
        float tolerance;
    } cases[] = {
        {RatioToSemitones, 2.0f, 12.0f, 1e-5f},      {RatioToSemitones, 0.5f, -12.0f, 1e-5f},
        {RatioToSemitones, 1.0f, 0.0f, 0.0f},        {SemitonesToRatio, 12.0f, 2.0f, 1e-6f},
        {SemitonesToRatio, -24.0f, 0.25f, 1e-7f},    {SemitonesToRatio, 7.0f, 1.4983071f, 1e-6f},
        {PercentToDecibels, 0.0f, -90.0f, 0.0f},     {PercentToDecibels, 100.0f, 0.0f, 0.0f},
        {PercentToDecibels, 50.0f, -6.0206f, 1e-4f}, {PercentToDecibels, 200.0f, 6.0206f, 1e-4f},
        {DecibelsToPercent, -6.0206f, 50.0f, 1e-3f}, {DecibelsToPercent, 0.0f, 100.0f, 0.0f},
        {DecibelsToPercent, -90.0f, 0.00316228f, 1e-7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        c.convert(c.in, &out);
        EXPECT_NEAR(out, c.expected, c.tolerance);
    }
}

TEST(GenericUnits, NullResultIsReportedAndNothingElseHappens)
{
    MessageBoxRecorder boxes;
    // One answer is queued for each of the four calls below, since every one of them opens its own
    // box.
    for (int i = 0; i < 4; ++i)
        boxes.Answer(platform::AnswerCancel); // no clipboard copy wanted
    RatioToSemitones(2.0f, nullptr);
    SemitonesToRatio(2.0f, nullptr);
    PercentToDecibels(2.0f, nullptr);
    DecibelsToPercent(2.0f, nullptr);
    ASSERT_EQ(boxes.Count(), 4u);
    for (const std::string& text : boxes.Texts())
        EXPECT_EQ(text.rfind("v1.5.2: An error has occurred.", 0), 0u) << text;
}

// --- Times ---------------------------------------------------------------

TEST(GenericTimes, TimeTextTruncatesMilliseconds)
{
    // Milliseconds are cut, not rounded: 19999 bytes at 10000 a second are 1999.9 ms and show as
    // 1.999. The largest count is 71582788 * 60 + 15 seconds; its milliseconds exceed 32 bits, so
    // the sum needs a wider type.
    const struct {
        uint32_t bytes;
        uint32_t bytesPerSecond;
        const char* text;
    } cases[] = {
        {131000, 2000, "01:05.500"},         // 65.5 s
        {0, 44100, "00:00.000"},             // nothing
        {19999, 10000, "00:01.999"},         // 1.9999 s is not rounded up
        {60000000, 10000, "100:00.000"},     // exactly 100 minutes widens the minutes
        {59990000, 10000, "99:59.000"},      // the last narrow minute
        {4294967295u, 1, "71582788:15.000"}, // the largest count
        {35999998u, 10000, "59:59.999"},     // the minutes never round up past the seconds
        // Exact milliseconds show as such: one selection's start, end and
        // length at 8000 bytes a second, which a float made 1.001, 2.000 and 0.998.
        {8016, 8000, "00:01.002"},
        {16000, 8000, "00:02.000"},
        {7984, 8000, "00:00.998"},
        {2008, 8000, "00:00.251"},
        {177282, 176400, "00:01.005"}, // 44100 Hz stereo, 16-bit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Minutes are not limited to two digits; the longest text in the table takes 15 characters
        // plus the terminator.
        char out[32];
        FormatTimeText(c.bytes, c.bytesPerSecond, out);
        EXPECT_STREQ(out, c.text);
    }
}

TEST(GenericTimes, TimeOrSamplesRoundsAndCounts)
{
    // Here time is rounded, unlike in FormatTimeText: 599996 bytes at 10000 a second are 59999.6
    // ms, which become 60000 and must carry into the minutes instead of showing 60 seconds.
    const struct {
        uint32_t bytes;
        uint32_t bytesPerSecond;
        // 1 asks for time, 0 for a count of frames. A frame is channels * bytesPerSample, so
        // 176403 / 4 = 44100.75 shows as 44100.
        int mode;
        int16_t channels;
        int16_t bytesPerSample;
        const char* text;
    } cases[] = {
        {599996, 10000, 1, 2, 2, "01:00.000"}, // 59.9996 s carries into the minute
        {12345, 10000, 1, 2, 2, "00:01.235"},  // half a millisecond rounds up
        {1000, 0, 1, 2, 2, "0"},               // no rate
        {60000000, 10000, 1, 2, 2, "100:00.000"},
        {176400, 44100, 0, 2, 2, "44100"}, // frames
        {176403, 44100, 0, 2, 2, "44100"}, // a partial frame is dropped
        {1000, 44100, 0, 1, 1, "1000"},
        {1000, 44100, 0, 0, 2, "0"}, // no frame size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Prefilled so that a case writing nothing fails; the "0" for a missing rate or frame size
        // has to be written out.
        char out[32] = "untouched";
        FormatTimeOrSamples(c.bytes, c.bytesPerSecond, out, c.mode, c.channels, c.bytesPerSample);
        EXPECT_STREQ(out, c.text);
    }
    // A mode other than 0 and 1 leaves the caller's text alone.
    char out[32] = "untouched";
    FormatTimeOrSamples(1000, 1000, out, 2, 1, 1);
    EXPECT_STREQ(out, "untouched");
    // No check follows because there is nothing to read; the call only has to return.
    FormatTimeOrSamples(1000, 1000, nullptr, 1, 1, 1);
}

TEST(GenericTimes, TimeStampHasTwoDigitsForEachPartButTheYear)
{
    {
        // Single-digit parts show the padding, and the 999 milliseconds must neither appear nor
        // round the second up. The block ends this hook before the next one is set.
        platform::ScopedHook<platform::LocalTimeSource> clock(
            platform::SetLocalTimeSource, [] { return platform::LocalDateTime{2024, 3, 5, 7, 8, 9, 999}; });
        EXPECT_EQ(GetTimeStamp(), "20240305070809");
    }
    platform::ScopedHook<platform::LocalTimeSource> clock(
        platform::SetLocalTimeSource, [] { return platform::LocalDateTime{2031, 12, 31, 23, 59, 58, 0}; });
    EXPECT_EQ(GetTimeStamp(), "20311231235958");
}

// --- Wave devices --------------------------------------------------------

class GenericWave : public ::testing::Test {
protected:
    // Declared before the hook because the hook's initialiser uses it; members are also destroyed
    // in reverse, so the hook goes first. The tests use outputs 0 and 1 and input 0, and rely on
    // output 5 not existing.
    std::shared_ptr<FakeWaveBackend> devices = std::make_shared<FakeWaveBackend>(2, 1);
    platform::ScopedHook<std::shared_ptr<platform::WaveBackend>> installed{platform::SetWaveBackend, devices};
};

TEST_F(GenericWave, OnlyAFormatRefusalSaysUnsupported)
{
    // Only formats named through Accept are taken by the fake; the same output with one channel is
    // refused below.
    devices->Accept(WaveDirection::Output, 1, 44100, 16, 2);
    devices->Accept(WaveDirection::Input, 0, 8000, 8, 1);
    // Output 0 fails for a reason other than its format. The answer 1 therefore means "not
    // refused", and does not promise that opening the device will work.
    devices->FailOpen(WaveDirection::Output, 0, platform::WaveAllocated);

    EXPECT_EQ(IsOutputFormatSupported(1, 44100, 16, 2), 1);
    EXPECT_EQ(IsOutputFormatSupported(1, 44100, 16, 1), 0);
    EXPECT_EQ(IsOutputFormatSupported(0, 44100, 16, 2), 1); // busy device: not a refusal
    EXPECT_EQ(IsOutputFormatSupported(5, 44100, 16, 2), 1); // no such device: not a refusal
    EXPECT_EQ(IsInputFormatSupported(0, 8000, 8, 1), 1);
    EXPECT_EQ(IsInputFormatSupported(0, 8000, 16, 1), 0);
}

TEST_F(GenericWave, ProbePassesAWholePcmFormat)
{
    // The results are ignored, since no format was accepted beforehand; what counts is the request
    // that reached the backend.
    IsOutputFormatSupported(1, 22050, 16, 2);
    IsInputFormatSupported(0, 11025, 8, 1);
    const std::vector<FakeWaveBackend::Probe> probes = devices->Probes();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0].direction, WaveDirection::Output);
    EXPECT_EQ(probes[0].device, 1);
    // Both derived fields must be filled in: 2 channels * 16 bits / 8 = 4 bytes a frame, and 22050
    // * 4 = 88200 bytes a second.
    EXPECT_EQ(probes[0].format.blockAlign, 4);
    EXPECT_EQ(probes[0].format.bytesPerSecond, 88200);
    EXPECT_EQ(probes[1].direction, WaveDirection::Input);
    EXPECT_EQ(probes[1].format.blockAlign, 1);
    EXPECT_EQ(probes[1].format.bytesPerSecond, 11025);
}

TEST(GenericWaveErrors, EachCodeHasItsText)
{
    // The texts are compared letter for letter, so a change of wording in the function needs the
    // same change here. Codes from the gap between 20 and 32, beyond 35 or below zero fall back on
    // the text of code 1; the rows take both ends of the gap.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {1, "Unspecified Error"},
        {2, "Device ID is out of range"},
        {3, "Driver not enabled"},
        {4, "Device already allocated"},
        {5, "Device handle is invalid"},
        {6, "No device driver present"},
        {7, "Memory allocation error"},
        {8, "Function is not supported"},
        {9, "Error value is out of range"},
        {10, "Invalid flag passed"},
        {11, "Invalid parameter passed"},
        {12, "Handle being used symultaneously on another thread (eg callback)"},
        {13, "Specified alias not found"},
        {14, "Bad registry database"},
        {15, "Registry key not found"},
        {16, "Registry read error"},
        {17, "Registry write error"},
        {18, "Registry delete error"},
        {19, "Registry value not found"},
        {20, "Driver does not call DriverCallback / Last error in range"},
        {21, "Unspecified Error"},
        {31, "Unspecified Error"},
        {32, "Unsupported wave format"},
        {33, "Audio still playing"},
        {34, "Header not prepared"},
        {35, "Device is synchronous / Last error in range"},
        {36, "Unspecified Error"},
        {-1, "Unspecified Error"},
    };
    MessageBoxRecorder boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Without this the count would grow from row to row and the check for exactly one box
        // would fail.
        boxes.Clear();
        ReportWaveError(c.code, "AudioPlayerNonThreaded::Stop", "waveOutClose");
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last(),
                  std::string("Local Function (AudioPlayerNonThreaded::Stop) calling Wave Function (waveOutClose) "
                              "Error: ")
                      + c.text);
        EXPECT_EQ(boxes.Boxes()[0].style, unsigned(platform::BoxInformation));
    }
    boxes.Clear();
    // Code 0 means success, so callers can pass on a result without testing it first.
    ReportWaveError(0, "f", "g");
    EXPECT_EQ(boxes.Count(), 0u);
}

// --- Shell and messages --------------------------------------------------

TEST(GenericBrowser, PagesOpenAsTheyAreAndDocumentsFromTheProgramFolder)
{
    ScratchFolder scratch;
    const std::string folder = scratch.File("opt/wendmoor");
    std::filesystem::create_directories(folder);
    // The document has to exist, because a missing one is refused before anything is launched.
    WriteBytes(folder + "/audio-editor-manual.html", {'<'});
    ScopedEnvironment program("WENDMOOR_PROGRAM_DIR", folder.c_str());
    LaunchRecorder launches;
    // Results follow the convention of ShellExecute on Windows: above 32 is success, smaller
    // values are error codes.
    EXPECT_GT(OpenInBrowser("https://example.invalid/a b;rm -rf"), 32);
    EXPECT_GT(OpenInBrowser("mailto:someone@example.invalid"), 32);
    EXPECT_GT(OpenInBrowser("audio-editor-manual.html"), 32);
    // Each launch is recorded as a list of arguments. The address with a space and a semicolon
    // must arrive as one entry, not split up as a shell would do.
    const std::vector<std::vector<std::string>> expected = {
        {"xdg-open", "https://example.invalid/a b;rm -rf"},
        {"xdg-open", "mailto:someone@example.invalid"},
        {"xdg-open", "file://" + folder + "/audio-editor-manual.html"},
    };
    EXPECT_EQ(launches.Launches(), expected);
}

TEST(GenericBrowser, AddressesOfPagesMailAndProgramDocuments)
{
    // Folder and document are percent-encoded byte by byte with slashes kept, so an accented
    // letter of two UTF-8 bytes becomes two escapes, and a "%" becomes "%25" to survive decoding.
    // The literal before "d" is split because the hex escape would otherwise take in that letter
    // as another digit.
    const struct {
        const char* folder;
        // The row with 5000 characters shows that an address is not cut to the size of a path
        // buffer.
        std::string target;
        std::string address;
    } cases[] = {
        {"/opt/ed", "audio-editor-manual.html", "file:///opt/ed/audio-editor-manual.html"},
        {"/opt/ed", "mailto:a@b", "mailto:a@b"},
        {"/opt/ed", "http://x", "http://x"},
        // Case counts: only "http" and "mail" are addresses of their own.
        {"/opt/ed", "Http://x", "file:///opt/ed/Http%3A//x"},
        {"/opt/my ed", "a\"b'c %1.html", "file:///opt/my%20ed/a%22b%27c%20%251.html"},
        {"/opt/\xC3\xA9" "d", "caf\xC3\xA9.html", "file:///opt/%C3%A9d/caf%C3%A9.html"},
        {"/opt/ed", std::string(5000, 'x'), "file:///opt/ed/" + std::string(5000, 'x')},
    };
    for (const auto& c : cases) {
        // Keeps the trace of the 5000-character row readable.
        SCOPED_TRACE(c.target.substr(0, 40));
        ScopedEnvironment program("WENDMOOR_PROGRAM_DIR", c.folder);
        EXPECT_EQ(LinkAddress(c.target.c_str()), c.address);
    }
}

TEST(GenericBrowser, MissingDocumentOrNoOpenerIsSaidAsSuch)
{
    ScratchFolder scratch;
    // The quotes and the space must come out encoded in the address, while the check for the file
    // has to use the plain path.
    const std::string folder = scratch.File("my \"folder\"");
    std::filesystem::create_directories(folder);
    WriteBytes(folder + "/manual.html", {'<'});
    ScopedEnvironment program("WENDMOOR_PROGRAM_DIR", folder.c_str());
    NoDesktopPrograms nothingToFallBackOn;
    LaunchRecorder launches;
    // 2 is the "file not found" code of the same convention, and 31 below means no program is
    // associated.
    EXPECT_EQ(OpenInBrowser("missing.html"), 2);
    EXPECT_TRUE(launches.Launches().empty()) << "nothing is started for a missing document";

    launches.Answer(ENOENT); // no opener at all
    EXPECT_EQ(OpenInBrowser("manual.html"), 31);
    launches.Answer(-3); // the opener found no program for it
    EXPECT_EQ(OpenInBrowser("http://x.invalid"), 31);
    // One launch for each of the last two calls: the missing document started nothing, and no
    // fallback was tried after the failures.
    ASSERT_EQ(launches.Launches().size(), 2u);
    EXPECT_EQ(launches.Launches()[0], (std::vector<std::string>{"xdg-open", "file://" + std::string(scratch.Path()) + "/my%20%22folder%22/manual.html"}));
}

TEST(GenericBrowser, FailedOpenFallsBackOnTheRegisteredBrowser)
{
    // The command ends at the placeholder, so "--ignored" is dropped. Without a placeholder the
    // address goes last, and a colon separates alternatives, of which the first is used. The
    // quotes inside the address must survive although those around %s are removed.
    const struct {
        const char* browser;
        std::vector<std::string> command;
    } cases[] = {
        {"firefox --new-tab \"%s\" --ignored", {"firefox", "--new-tab", "http://x.invalid/?a=\"b\""}},
        {"firefox %s", {"firefox", "http://x.invalid/?a=\"b\""}},
        {"lynx -accept_all_cookies:w3m", {"lynx", "-accept_all_cookies", "http://x.invalid/?a=\"b\""}},
    };
    NoDesktopPrograms onlyTheBrowser;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.browser);
        ScopedEnvironment browser("BROWSER", c.browser);
        LaunchRecorder launches;
        // Only the first launch, the ordinary opener, is made to fail; the second is the fallback
        // and succeeds.
        launches.Answer(ENOENT);
        EXPECT_GT(OpenInBrowser("http://x.invalid/?a=\"b\""), 32);
        ASSERT_EQ(launches.Launches().size(), 2u);
        EXPECT_EQ(launches.Launches()[1], c.command);
    }
}

TEST(GenericBrowser, FailedOpenFallsBackOnTheDesktopsWebProgram)
{
    ScratchFolder desktop;
    std::filesystem::create_directories(desktop.File("config"));
    std::filesystem::create_directories(desktop.File("data/applications"));
    // Contains decoys: the same key under another section, another type before the wanted one, and
    // a second program after the semicolon. Only the first entry for text/html under the default
    // section may win, even with a carriage return at the end of that section's heading.
    const std::string list = "[Added Associations]\ntext/html=wrong.desktop\n[Default Applications]\r\n"
                             "text/plain=plain.desktop\ntext/html=viewer.desktop;other.desktop\n";
    WriteBytes(desktop.File("config/mimeapps.list"), std::vector<uint8_t>(list.begin(), list.end()));
    // The Exec line of the action section must be skipped. In the right one, the quotes hold a
    // path with a space together, %U becomes the page, %i disappears and %%x turns into a literal
    // %x.
    const std::string entry = "[Desktop Action new]\nExec=wrong\n[Desktop Entry]\nName=Viewer\n"
                              "Exec=\"/opt/my viewer/bin\" --new-window %U %i %%x\n";
    WriteBytes(desktop.File("data/applications/viewer.desktop"), std::vector<uint8_t>(entry.begin(), entry.end()));
    // All four search locations are redirected, so the settings of the machine running the test
    // cannot supply a program. The folder "none" is never created.
    ScopedEnvironment config("XDG_CONFIG_HOME", desktop.File("config").c_str());
    ScopedEnvironment data("XDG_DATA_HOME", desktop.File("data").c_str());
    ScopedEnvironment configDirs("XDG_CONFIG_DIRS", desktop.File("none").c_str());
    ScopedEnvironment dataDirs("XDG_DATA_DIRS", desktop.File("none").c_str());
    // With BROWSER unset, the desktop entry is what supplies the program.
    ScopedEnvironment browser("BROWSER", nullptr);
    LaunchRecorder launches;
    launches.Answer(-3); // the opener found no program
    // Spaces, quotes and shell characters have to reach the program as one unchanged argument.
    const char* page = "http://x.invalid/a b\"c;$(rm)";
    EXPECT_GT(OpenInBrowser(page), 32);
    ASSERT_EQ(launches.Launches().size(), 2u);
    EXPECT_EQ(launches.Launches()[1], (std::vector<std::string>{"/opt/my viewer/bin", "--new-window", page, "%x"}));
}

TEST(GenericBrowser, WithoutARegisteredBrowserTheShellResultIsReturned)
{
    NoDesktopPrograms nothingToFallBackOn;
    ScopedEnvironment browser("BROWSER", nullptr);
    LaunchRecorder launches;
    // The system error is translated to the ShellExecute codes: EACCES becomes 5, and ENOENT
    // further down becomes 31.
    launches.Answer(EACCES);
    EXPECT_EQ(OpenInBrowser("http://x.invalid"), 5);
    EXPECT_EQ(launches.Launches().size(), 1u);

    // A variable holding only spaces counts as no browser. The total of 2 below is one launch from
    // each call, so no empty command was started.
    ScopedEnvironment blank("BROWSER", "  ");
    launches.Answer(ENOENT);
    EXPECT_EQ(OpenInBrowser("http://x.invalid"), 31) << "no opener installed";
    EXPECT_EQ(launches.Launches().size(), 2u);
}

TEST(GenericMessages, SystemErrorBoxAppendsTheSystemText)
{
    MessageBoxRecorder boxes;
    // Set directly before the call, since the box takes its second line from the last recorded
    // error and not from an argument.
    platform::SetLastSystemError(ENOENT);
    ShowSystemError("DocMemMapFile: Failed to map file /tmp/x");
    EXPECT_EQ(boxes.Last(), "DocMemMapFile: Failed to map file /tmp/x\nSystem Error Msg: No such file or directory");
    // The recorded error outlives this test, so it is cleared for whatever runs next.
    platform::SetLastSystemError(0);
}
