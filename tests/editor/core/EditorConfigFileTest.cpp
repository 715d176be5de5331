/*
 * Checks the settings record and its file from the bytes up. The first tests cover the fixed
 * 548-byte image, the repair of values out of range, the choice of a device for a run and the
 * first-run defaults. The later ones write and read real files in a scratch folder and inject
 * faults, to show that a reader can tell a missing file from an unreadable one and that a failed
 * write leaves the old file whole. SampleConfig and SampleImage describe the same record, once as
 * fields and once as bytes, and most file tests compare against that pair.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "EditorConfigFile.h"
#include "ScratchFolder.h"
#include "platform/File.h"
#include "platform/FileFaults.h"
#include "platform/LastError.h"

namespace {

using Bytes = std::vector<uint8_t>;

EditorConfig SampleConfig()
{
    EditorConfig config;
    std::strcpy(config.tempBaseFolder, "/var/tmp");
    config.inputDevice = 0x0102;
    config.outputDevice = -2;
    config.showAudioQuality = 1;
    // Four different bytes, so that a wrong byte order shows in the image.
    config.showAudioLevels = 0x01020304;
    std::strcpy(config.lastRunFolder, "/var/tmp/20240305070809");
    config.bodyColor = 3;
    config.outlineColor = 7;
    config.markerColor = 8;
    config.padding1 = 0x5555; // never reaches the file
    config.splitOnLoad = 1;
    config.splitMinutes = 120;
    config.padding2 = 0x5555;
    return config;
}

// The file image as the format describes it, built independently of the code.
Bytes SampleImage()
{
    // 260 bytes of temp folder, 12 of devices and display flags, 260 of last run folder and 16 of
    // colours and split settings make 548. Bytes not filled in below stay zero, including the rest
    // of both path buffers.
    Bytes image(548, 0);
    std::memcpy(&image[0], "/var/tmp", 8);
    // Two 16-bit device numbers and two 32-bit flags, low byte first: 0x0102 is stored as 02 01,
    // and -2 as FE FF.
    const uint8_t fields[] = {0x02, 0x01, 0xFE, 0xFF, 1, 0, 0, 0, 0x04, 0x03, 0x02, 0x01};
    std::memcpy(&image[260], fields, sizeof fields);
    std::memcpy(&image[272], "/var/tmp/20240305070809", 23);
    // Offsets 538 and 546 are the two padding fields. They are zero here although SampleConfig
    // sets them to 0x5555.
    const uint8_t tail[] = {3, 0, 7, 0, 8, 0, 0, 0, 1, 0, 0, 0, 120, 0, 0, 0};
    std::memcpy(&image[532], tail, sizeof tail);
    return image;
}

bool SameRecord(const EditorConfig& a, const EditorConfig& b)
{
    // Comparing the encoded images leaves the padding out, which a comparison of the structs'
    // memory would not.
    return EncodeEditorConfig(a) == EncodeEditorConfig(b);
}

class EditorConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = folder + "/editor.cfg";
    }
    void TearDown() override { platform::ClearFileFaults(); }
    // Lists the whole folder, so a temporary file left behind by a write shows up beside
    // editor.cfg.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    ScratchFolder scratch;
    // Members are initialised in the order they are declared, so scratch must stay above this
    // line.
    const std::string folder = scratch.Path();
    std::string path;
};

} // namespace

TEST(EditorConfigImage, FieldsLieLittleEndianAtTheirOffsets)
{
    const EditorConfigImage image = EncodeEditorConfig(SampleConfig());
    EXPECT_EQ(Bytes(image.begin(), image.end()), SampleImage());
}

TEST(EditorConfigImage, DecodingIgnoresThePadding)
{
    Bytes bytes = SampleImage();
    // These are the bytes of padding1 and padding2. Whatever a file holds there, decoding must
    // give 0.
    bytes[538] = bytes[539] = bytes[546] = bytes[547] = 0xAB;
    EditorConfigImage image;
    std::copy(bytes.begin(), bytes.end(), image.begin());
    const EditorConfig config = DecodeEditorConfig(image);
    EXPECT_STREQ(config.tempBaseFolder, "/var/tmp");
    EXPECT_EQ(config.inputDevice, 0x0102);
    EXPECT_EQ(config.outputDevice, -2);
    EXPECT_EQ(config.showAudioLevels, 0x01020304);
    EXPECT_STREQ(config.lastRunFolder, "/var/tmp/20240305070809");
    EXPECT_EQ(config.markerColor, 8);
    EXPECT_EQ(config.splitMinutes, 120);
    EXPECT_EQ(config.padding1, 0);
    EXPECT_EQ(config.padding2, 0);
    EXPECT_TRUE(SameRecord(config, SampleConfig()));
}

TEST(EditorConfigImage, RepairKeepsUsableValuesAndResetsTheRest)
{
    // Device numbers are never repaired: whether a device exists is today's
    // question (ChooseDevice), not the file's.
    const struct {
        // Colours from 0 to 8 and split lengths from 1 to 120 minutes are kept. Anything else goes
        // back to body 0, outline 7, marker 2 and 12 minutes, the values a first run gets. A body
        // colour of 9 thus becomes 0, while an input device of -1 stays as it is.
        int16_t body, outline, marker, input, output, minutes;
        int16_t wantBody, wantOutline, wantMarker, wantInput, wantOutput, wantMinutes;
    } cases[] = {
        {0, 8, 4, 1, 2, 1, /**/ 0, 8, 4, 1, 2, 1},          // all usable
        {9, -1, 100, 2, 3, 121, /**/ 0, 7, 2, 2, 3, 12},   // one past each end
        {-32768, 32767, 9, -1, -5, 0, /**/ 0, 7, 2, -1, -5, 12},
        {5, 5, 5, 0, 0, 120, /**/ 5, 5, 5, 0, 0, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EditorConfig config;
        config.bodyColor = c.body;
        config.outlineColor = c.outline;
        config.markerColor = c.marker;
        config.inputDevice = c.input;
        config.outputDevice = c.output;
        config.splitMinutes = c.minutes;
        RepairEditorConfig(&config);
        EXPECT_EQ(config.bodyColor, c.wantBody);
        EXPECT_EQ(config.outlineColor, c.wantOutline);
        EXPECT_EQ(config.markerColor, c.wantMarker);
        EXPECT_EQ(config.inputDevice, c.wantInput);
        EXPECT_EQ(config.outputDevice, c.wantOutput);
        EXPECT_EQ(config.splitMinutes, c.wantMinutes);
    }
}

TEST(EditorConfigImage, RepairEndsUnterminatedPathsInsideTheirBuffers)
{
    EditorConfig config;
    // Fills the buffer to its last byte with no terminator, as a damaged file could. The repair
    // must end the text in that last byte, which leaves 259 characters of 260; without it strlen
    // would read on past the buffer.
    std::memset(config.tempBaseFolder, 'a', sizeof config.tempBaseFolder);
    std::memset(config.lastRunFolder, 'b', sizeof config.lastRunFolder);
    config.splitMinutes = 12;
    RepairEditorConfig(&config);
    EXPECT_EQ(std::strlen(config.tempBaseFolder), 259u);
    EXPECT_EQ(std::strlen(config.lastRunFolder), 259u);
}

// An unplugged interface: the run uses device 0, and the stored number is
// stored again unless the user picked another device meanwhile.
TEST(EditorConfigImage, MissingDeviceGivesWayForTheRunButKeepsItsNumber)
{
    // A stored number is used only if it is at least 0 and below the count; otherwise the run uses
    // 0. When the run ends with the device it began with, the stored number is kept: 3 of 2
    // devices runs as 0 and stores 3 again. If the user moved to device 1, that is stored.
    const struct {
        int16_t stored;
        int count;
        int16_t used;
        int16_t current;
        int16_t toStore;
    } cases[] = {
        {1, 2, 1, 1, 1}, // present
        {1, 2, 1, 0, 0}, // present, the user chose another
        {3, 2, 0, 0, 3}, // missing today, unchanged
        {3, 2, 0, 1, 1}, // missing today, the user chose device 1
        {-1, 2, 0, 0, -1},
        {0, 0, 0, 0, 0}, // no devices at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const DeviceChoice choice = ChooseDevice(c.stored, c.count);
        EXPECT_EQ(choice.used, c.used);
        // The choice carries the stored number along with the one used, since the current device
        // alone cannot tell a replacement from the user's own pick.
        EXPECT_EQ(DeviceToStore(choice, c.current), c.toStore);
    }
}

TEST(EditorConfigImage, TempBaseLeavesRoomForTheRunFolderAndItsFiles)
{
    // The longest base, the run folder and the longest temp file name fit the path limit.
    const std::string longest(MAX_TEMP_BASE_CHARS, 'a');
    EXPECT_TRUE(IsTempBaseLengthUsable(longest));
    EXPECT_FALSE(IsTempBaseLengthUsable(longest + "a"));
    // INT64_MAX has 19 digits, the longest number a signed 64-bit value can add to the file name.
    const std::string file = longest + "/20260304050607/ogg_update_comment__" + std::to_string(INT64_MAX) + ".wav";
    // Strictly less, so that a terminating zero still fits in the path buffer.
    EXPECT_LT(file.size(), size_t(MAX_PATH_CHARS));
    EXPECT_EQ(TempBaseTooLongMessage("/x"), "Error: Temp directory /x is too long.  Please choose a temp directory of "
                                            "at most "
                                                + std::to_string(MAX_TEMP_BASE_CHARS) + " characters.");
}

TEST(EditorConfigImage, FirstRunDefaults)
{
    EditorConfig config;
    // Set beforehand because the defaults must leave the temp folder alone: the caller fills it in
    // separately.
    std::strcpy(config.tempBaseFolder, "/chosen");
    SetFirstRunDefaults(&config);
    EXPECT_STREQ(config.tempBaseFolder, "/chosen");
    EXPECT_EQ(config.inputDevice, 0);
    EXPECT_EQ(config.outputDevice, 0);
    EXPECT_EQ(config.showAudioQuality, 1);
    EXPECT_EQ(config.showAudioLevels, 1);
    EXPECT_EQ(config.bodyColor, 0);
    EXPECT_EQ(config.outlineColor, 7);
    EXPECT_EQ(config.markerColor, 2);
    EXPECT_EQ(config.splitOnLoad, 1);
    EXPECT_EQ(config.splitMinutes, 12);
    EXPECT_STREQ(config.lastRunFolder, "");
}

TEST_F(EditorConfigFileTest, ReadsWholeRecordsAndRecognisesShortAndMissingFiles)
{
    const Bytes image = SampleImage();
    // Bytes after the first 548 are ignored, one byte too few makes the file short, and an empty
    // file counts as missing.
    const struct {
        size_t size;
        ConfigReadResult result;
    } cases[] = {
        {548, ConfigReadResult::Whole}, {600, ConfigReadResult::Whole}, {547, ConfigReadResult::Short},
        {1, ConfigReadResult::Short},   {0, ConfigReadResult::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Bytes bytes = image;
        // Cuts the image down or lengthens it with 0xEE, so the 600-byte file has a tail that must
        // not reach the record.
        bytes.resize(c.size, 0xEE);
        WriteBytes(path, bytes);
        EditorConfig config;
        // A mark that shows whether a read that did not succeed wrote anything into the caller's
        // record.
        std::strcpy(config.tempBaseFolder, "untouched");
        EXPECT_EQ(ReadEditorConfigFile(path, &config), c.result);
        if (c.result == ConfigReadResult::Whole)
            EXPECT_TRUE(SameRecord(config, SampleConfig()));
        else
            EXPECT_STREQ(config.tempBaseFolder, "untouched");
    }
    EditorConfig config;
    EXPECT_EQ(ReadEditorConfigFile(folder + "/absent.cfg", &config), ConfigReadResult::Missing);
}

// A file that is there but cannot be read is not a missing one: the caller
// must not take it for a first run and write over it.
TEST_F(EditorConfigFileTest, FileThatCannotBeReadIsToldFromAMissingOne)
{
    WriteBytes(path, SampleImage());
    EditorConfig config;
    platform::InjectFileFault(platform::FileOp::Read, "editor.cfg", EIO);
    EXPECT_EQ(ReadEditorConfigFile(path, &config), ConfigReadResult::Unreadable);
    // The system's error number must still be there after the call, so that the caller can say why
    // the file could not be read.
    EXPECT_EQ(platform::GetLastSystemError(), EIO);
    platform::InjectFileFault(platform::FileOp::Open, "editor.cfg", EACCES);
    EXPECT_EQ(ReadEditorConfigFile(path, &config), ConfigReadResult::Unreadable);
    EXPECT_EQ(platform::GetLastSystemError(), EACCES);

    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_EQ(ReadEditorConfigFile(path, &config), ConfigReadResult::NotAFile);
    std::filesystem::remove(path);
    // A pipe with no writer: opened without waiting, and refused.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(ReadEditorConfigFile(path, &config), ConfigReadResult::NotAFile);
    // A device that yields zeros without end: reading it would deliver 548 bytes and pass for a
    // whole record, so it has to be refused by its kind.
    EXPECT_EQ(ReadEditorConfigFile("/dev/zero", &config), ConfigReadResult::NotAFile);
}

TEST_F(EditorConfigFileTest, WriteReplacesTheFileWithTheImage)
{
    // Longer than the image, so writing over it in place without cutting it would leave a tail of
    // 0x11.
    WriteBytes(path, Bytes(700, 0x11));
    ASSERT_EQ(WriteEditorConfigFile(path, SampleConfig()), ConfigWriteResult::Written);
    EXPECT_EQ(ReadBytes(path), SampleImage());
    EXPECT_EQ(Names(), std::vector<std::string>{"editor.cfg"});
}

// Another copy of the program writing at the same time has its own new
// file: a name it holds does not stop this copy.
TEST_F(EditorConfigFileTest, WriteUsesANewFileOfThisProcessAlone)
{
    // A folder under this name keeps a file from being created there, so the write succeeds only
    // if it goes through another name.
    std::filesystem::create_directory(path + ".new");
    std::filesystem::create_directory(platform::ProcessPrivatePath(path) + ".other");
    ASSERT_EQ(WriteEditorConfigFile(path, SampleConfig()), ConfigWriteResult::Written);
    EXPECT_EQ(ReadBytes(path), SampleImage());
    const std::string own = platform::ProcessPrivatePath(path);
    // The private name begins with the full path and a dot, which puts the new file in the same
    // folder as the one it replaces.
    EXPECT_EQ(own.rfind(path + ".", 0), 0u);
    EXPECT_NE(own, platform::ProcessPrivatePath(path + "x"));
    // The new file has taken the settings file's name, so nothing is left under its own.
    EXPECT_FALSE(std::filesystem::exists(own));
}

TEST_F(EditorConfigFileTest, FailedWriteLeavesThePreviousFileWhole)
{
    const Bytes previous(548, 0x22);
    // One row for each step of a write. Only a failed open has a result of its own. A failed close
    // counts as a failed write, because the system may report a lost write only then, and the old
    // file must not have been replaced by that time.
    const struct {
        platform::FileOp op;
        ConfigWriteResult result;
    } cases[] = {
        {platform::FileOp::Open, ConfigWriteResult::OpenFailed},
        {platform::FileOp::Write, ConfigWriteResult::WriteFailed},
        {platform::FileOp::Close, ConfigWriteResult::WriteFailed},
        {platform::FileOp::Move, ConfigWriteResult::WriteFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.op));
        WriteBytes(path, previous);
        platform::InjectFileFault(c.op, "editor.cfg", ENOSPC);
        EXPECT_EQ(WriteEditorConfigFile(path, SampleConfig()), c.result);
        // Removing the unfinished new file must not overwrite the error number of the step that
        // failed.
        EXPECT_EQ(platform::GetLastSystemError(), ENOSPC);
        EXPECT_EQ(ReadBytes(path), previous);
        EXPECT_EQ(Names(), std::vector<std::string>{"editor.cfg"});
        // Ends the fault inside the loop, so the next round prepares its file and fails at its own
        // step only.
        platform::ClearFileFaults();
    }
}
